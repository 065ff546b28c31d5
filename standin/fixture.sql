-- Test fixture: twelve hand-written schools whose every value a test can name.
-- Loaded after reset.sql (teacher lookup tables) by "standin.sh load --fixture".
--
-- School code   Name (as stored)             What it covers
-- ------------  ---------------------------  -----------------------------------------
-- 01010100101   O'Neil "Model" School        name cleaning; posts 1..12 in column order
--                                            (tchsanct_pr 1 ... paraposn_hsec 12);
--                                            grants 2500 / 1250.5 / 1234567.25 / 500 /
--                                            7500 / 7499.5; contact 01662, 234567,
--                                            9876543210; all six fund pairs; smc_yn 1,
--                                            cce_yn 1; smdc bank name with apostrophe;
--                                            bldstatus 3, bndrywall 1, water 10,
--                                            clmajor 2+1+0 = 3; mealsinsch 2, kitshed 1;
--                                            enrolment castes 1,2,4,5, item group 2 and
--                                            year 2011-12 (see the enrolment block);
--                                            disability 2 boys, Null girls in class 3;
--                                            three teachers: sex 3, Null post_status,
--                                            supvar2 4, name with apostrophe
-- 01010100'02   St. Mary's Convent School    school code with an apostrophe (rows in
--                                            every per-school table); mgt 5, cat 11
--                                            (classes 11-12), type 2, area 2; only a
--                                            mobile number; every fund pair but 2/3;
--                                            smc_yn 2, cce_yn Null; bldstatus 5,
--                                            bndrywall 3, water 5, toiletd 2,
--                                            land4cls_yn 0, clmajor 2+Null+1;
--                                            mealsinsch 1, kitshed 3; teachers: subject
--                                            99 (no lookup row) between two others,
--                                            caste 5 (no lookup row) last
-- 01010100103   Govt. Primary School Rampur  all twelve posts Null; mgt 99, cat 9, Null
--                                            area; master grants and phones all Null;
--                                            no funds; rteinfo (smc_yn 0, cce_yn 2, bank
--                                            with apostrophe) but no smdc; bldstatus 6,
--                                            bndrywall 8, water 1; mealsinsch 3,
--                                            kitshed 2; no enrolment, no teachers
-- 01010100104   Madrasa Islamia Sonagarh     mgt 97, cat 1 (classes 1-5); Null totcls9..12
--                                            and clsuconst9..12; bldstatus 7,
--                                            bndrywall 4, Null water; smc_yn Null;
--                                            mealsinsch 4, Null kitshed; enrolment only
--                                            for 2011-12; teachers: one kept, category 9
--                                            and classes-taught 0 (no lookup rows) dropped
-- 01010100105   Govt. Middle School Sonagarh mgt 9; no bldeqp row but an mdm row
--                                            (mealsinsch 2, kitshed 1); no rteinfo, smdc
--                                            or funds; disability rows of other castes,
--                                            item groups and years (cwsn3 = 3)
-- 01010200106   Govt. High School Old Town   schstatus 1: not transferred
-- 01010200107   New Era Public School        village 999 has no row: not transferred
-- 01010200108   Saraswati Shishu Mandir      education block 99 has no row: not
--                                            transferred
-- 01020300109   Adarsh "Vidya" Mandir        village Peer's Dera, education block
--                                            Nawa "Kot", development block Shah's Kot
--                                            (names to clean); mgt 11, cat 10; caste 3
--                                            enrolment counts as SC; bldstatus 1,
--                                            bndrywall 2, water 3
-- 01020300110   Govt. Girls Sr. Sec. School  mgt 98, cat 5, Null type; two Null posts;
--                                            grants all 0; bldeqp row with every column
--                                            Null; Null mealsinsch and kitshed; girls'
--                                            enrolment Null; a teacher with Null sex,
--                                            supvar2 and mobile
-- 01020300111   Little Flower School         mgt 10, codes outside every table (cat 12,
--                                            type 4, area 3); Null lowclass, highclass;
--                                            bldstatus 4, bndrywall 5, water 4; no mdm,
--                                            smdc, funds, enrolment or teachers
-- 01020300112   D.A.V. Public School         mgt 8, cat 7; funds 1/1 both amounts Null,
--                                            2/2 both 0, 3/6 spent Null; rteinfo with
--                                            every value Null; smdc with Null texts;
--                                            bldstatus 2, bndrywall 6, water 2; a
--                                            teacher with a Null name
--
-- Transferred: the nine schools with status 0 whose village, both blocks and
-- name rows exist (all but ...106, ...107, ...108).
--
-- Enrolment of 01010100101, year 2012-13, item group 1 unless noted:
--   caste 1: boys class n = 9 + n (10 .. 21), girls class n = 20 + n (21 .. 32)
--   caste 2: boys 5, girls 4 in every class
--   caste 4: boys 3, girls 2 in every class, but class 1 boys Null
--   caste 5: 100 everywhere; caste 1 item group 2: 1000 everywhere;
--   caste 2, year 2011-12: 50 everywhere (these three count nowhere)
--   so tot1b 15, tot1g 27, tot2b 19, tot12b 29, tot12g 38;
--      sc1b .. sc12b 5, sc1g .. sc12g 4
-- Disability of 01010100101: class 1 boys 1 and girls 1, class 3 boys 2 and
--   girls Null, all else 0: cwsn1 2, cwsn3 2, other classes 0.
-- Teachers of 01010100101 in source order (ids 1, 2, 3):
--   Ram Kumar      sex 1, caste 1 General, cat 1 Head Teacher, post 1, cls 3, sub 2 Hindi,
--                  supvar2 1, mobile 9812345670
--   Kamla O'Brien  sex 2, caste 2 SC, cat 3 Teacher, post Null, cls 6, sub 4 Mathematics,
--                  supvar2 2, mobile Null
--   Alex Masih     sex 3, caste 4 OBC, cat 5 Para-Teacher, post 2, cls 7,
--                  sub 21 Children's Literature, supvar2 4, mobile 9876500001
-- Teachers of 01010100'02: Mary D'Souza (id 1), Harpreet Singh (subject 99, dropped),
--   Sunil Verma (id 2), Anita Rani (caste 5, dropped).
-- The query that lists a school's teachers has no ordering. Within a school the
-- caste, category, classes-taught and subject codes of the teachers it returns
-- all increase in row order, so they come in row order under any join plan.

INSERT INTO zodez_village (vilcd, vilname) VALUES
    (101, 'Rampur'),
    (102, 'Peer''s Dera'),
    (103, 'Sonagarh');

INSERT INTO zodez_edublock (blkcd, blkname) VALUES
    (1, 'Barwala'),
    (2, 'Nawa "Kot"');

INSERT INTO zodez_block (blkcd, blkname) VALUES
    (11, 'Barwala'),
    (12, 'Shah''s Kot');

INSERT INTO zodez_school (schcd, schname) VALUES
    ('01010100101', 'O''Neil "Model" School'),
    ('01010100''02', 'St. Mary''s Convent School'),
    ('01010100103', 'Govt. Primary School Rampur'),
    ('01010100104', 'Madrasa Islamia Sonagarh'),
    ('01010100105', 'Govt. Middle School Sonagarh'),
    ('01010200106', 'Govt. High School Old Town'),
    ('01010200107', 'New Era Public School'),
    ('01010200108', 'Saraswati Shishu Mandir'),
    ('01020300109', 'Adarsh "Vidya" Mandir'),
    ('01020300110', 'Govt. Girls Sr. Sec. School'),
    ('01020300111', 'Little Flower School'),
    ('01020300112', 'D.A.V. Public School');

INSERT INTO zodez_master (
    schcd, vilcd, edublkcd, blkcd,
    schmgt, schcat, schtype, schstatus, rururb, lowclass, highclass,
    tchsanct_pr, tchsan, tchsanct_sec, tchsanct_hsec,
    tchpos, parapos, tchregu_upr, tchpara_upr,
    tchposn_sec, paraposn_sec, tchposn_hsec, paraposn_hsec,
    conti_r, conti_e, tlm_r, tlm_e, schmntcgrant_r, schmntcgrant_e,
    stdcode1, phone1, mobile1) VALUES
    ('01010100101', 101, 1, 11,   1, 3, 3, 0, 1, 1, 12,
     1, 2, 3, 4,  5, 6, 7, 8,  9, 10, 11, 12,
     2500, 1250.5, 1234567.25, 500, 7500, 7499.5,  '01662', '234567', '9876543210'),
    ('01010100''02', 101, 1, 11,  5, 11, 2, 0, 2, 11, 12,
     0, 0, 0, 6,  0, 0, 0, 0,  0, 0, 5, 1,
     5000, 5000, 1000, 1000, 0, 0,  NULL, NULL, '9812000002'),
    ('01010100103', 101, 1, 11,   99, 9, 1, 0, NULL, 1, 5,
     NULL, NULL, NULL, NULL,  NULL, NULL, NULL, NULL,  NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL, NULL,  NULL, NULL, NULL),
    ('01010100104', 103, 1, 11,   97, 1, 3, 0, 1, 1, 5,
     3, 0, 0, 0,  2, 1, 0, 0,  0, 0, 0, 0,
     2500, 2500, 500, NULL, 5000, NULL,  '01662', '245678', NULL),
    ('01010100105', 103, 1, 11,   9, 2, 3, 0, 1, 1, 8,
     4, 3, 0, 0,  3, 1, 2, 1,  0, 0, 0, 0,
     5000, 4000, 1500, 1500, 7500, 7000,  '01662', '256789', '9812000005'),
    ('01010200106', 101, 1, 11,   1, 6, 3, 1, 1, 1, 10,
     2, 2, 2, 0,  2, 0, 2, 0,  2, 0, 0, 0,
     2500, 2500, 500, 500, 5000, 5000,  '01662', '267890', NULL),
    ('01010200107', 999, 1, 11,   5, 2, 3, 0, 2, 1, 8,
     1, 1, 0, 0,  1, 0, 1, 0,  0, 0, 0, 0,
     0, 0, 0, 0, 0, 0,  NULL, NULL, '9812000007'),
    ('01010200108', 101, 99, 11,  6, 2, 3, 0, 1, 1, 8,
     1, 1, 0, 0,  1, 0, 1, 0,  0, 0, 0, 0,
     0, 0, 0, 0, 0, 0,  NULL, NULL, '9812000008'),
    ('01020300109', 102, 2, 12,   11, 10, 3, 0, 2, 9, 12,
     0, 0, 3, 4,  0, 0, 0, 0,  3, 0, 3, 1,
     10000, 9999.99, 2000, 2000, 10000, 10000,  '0172', '2700109', NULL),
    ('01020300110', 102, 2, 12,   98, 5, NULL, 0, 2, 6, 12,
     0, NULL, 5, 6,  0, 0, 4, NULL,  5, 0, 5, 1,
     0, 0, 0, 0, 0, 0,  NULL, '2700110', NULL),
    ('01020300111', 102, 2, 12,   10, 12, 4, 0, 3, NULL, NULL,
     2, 1, 0, 0,  2, 0, 1, 0,  0, 0, 0, 0,
     2500.5, 2000, 750, 700, 3000, 2950,  '0172', '2700111', '9812000011'),
    ('01020300112', 102, 2, 12,   8, 7, 3, 0, 1, 6, 10,
     0, 3, 4, 0,  0, 0, 3, 0,  4, 0, 0, 0,
     6000, 6000, 1200, 1100, 8000, 7800,  '0172', '2700112', '9812000012');

INSERT INTO zodez_funds (schcd, itemidgroup, itemid, amt_r, amt_u) VALUES
    ('01010100101', 1, 1, 2500, 1250.5),
    ('01010100101', 2, 2, 1234567.25, 1234567.25),
    ('01010100101', 2, 3, 10000, 9000),
    ('01010100101', 2, 4, 5000, 4999.75),
    ('01010100101', 2, 5, 3000, 2999),
    ('01010100101', 3, 6, 1500, 0),
    ('01010100''02', 1, 1, 150000, 120000),
    ('01010100''02', 2, 2, 25000, 25000),
    ('01010100''02', 2, 4, 5000, 2500),
    ('01010100''02', 2, 5, 2500, 1250.5),
    ('01010100''02', 3, 6, 1000, 1000),
    ('01010200106', 1, 1, 50000, 50000),
    ('01020300109', 1, 1, 300000, 275000),
    ('01020300109', 2, 2, 25000, 24000),
    ('01020300109', 2, 3, 20000, 20000),
    ('01020300109', 2, 4, 5000, 5000),
    ('01020300109', 2, 5, 12000, 11500.5),
    ('01020300109', 3, 6, 2500, 2500),
    ('01020300110', 1, 1, 200000, 180000),
    ('01020300110', 2, 2, 25000, 25000),
    ('01020300110', 2, 3, 20000, 15000),
    ('01020300110', 2, 4, 5000, 4000),
    ('01020300110', 2, 5, 12000, 12000),
    ('01020300110', 3, 6, 2500, 1250.5),
    ('01020300112', 1, 1, NULL, NULL),
    ('01020300112', 2, 2, 0, 0),
    ('01020300112', 3, 6, 2500, NULL);

INSERT INTO zodez_rteinfo (schcd, workdays_pr, workdays_upr, cce_yn,
                           smcmem_m, smcmem_f, smc_yn, smcacno, ifsccode, smcbank) VALUES
    ('01010100101', 220, 220, 1, 9, 6, 1, '30112233445', 'SBIN0001234', 'State Bank of India'),
    ('01010100''02', NULL, NULL, NULL, 8, 7, 2, '1100220033', 'HDFC0000456', 'HDFC Bank'),
    ('01010100103', 210, NULL, 2, 7, 5, 0, '50100200300', 'PUNB0123400', 'Farmers'' Co-operative Bank'),
    ('01010100104', 215, NULL, 1, 6, 6, NULL, '20040060080', 'CNRB0004567', 'Canara Bank'),
    ('01010200106', 200, 200, 1, 6, 6, 1, '20040060106', 'CNRB0004567', 'Canara Bank'),
    ('01010200107', 200, 200, 1, 6, 6, 1, '20040060107', 'CNRB0004567', 'Canara Bank'),
    ('01010200108', 200, 200, 1, 6, 6, 1, '20040060108', 'CNRB0004567', 'Canara Bank'),
    ('01020300109', 230, 230, 1, 10, 8, 1, '31100200109', 'SBIN0004321', 'State Bank of India'),
    ('01020300110', 225, 225, 1, 9, 9, 1, '31100200110', 'SBIN0004321', 'State Bank of India'),
    ('01020300111', 200, 200, 0, 5, 5, 1, '31100200111', 'PSIB0000111', 'Punjab & Sind Bank'),
    ('01020300112', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

INSERT INTO zodez_smdc (schcd, workdays_sec, workdays_hsec, bankname, bankacno, ifsc) VALUES
    ('01010100101', 220, 218, 'Citizens'' Urban Co-op Bank', '00112233445566', 'CUCB0000111'),
    ('01010100''02', NULL, 225, 'Punjab National Bank', '0123000100012345', 'PUNB0012300'),
    ('01010200106', 200, NULL, 'Canara Bank', '0123000100010106', 'CNRB0004567'),
    ('01020300109', 230, 228, 'State Bank of India', '0123000100010109', 'SBIN0004321'),
    ('01020300110', 210, 205, 'Farmers'' Co-operative Bank', '0123000100010110', 'FCBK0000110'),
    ('01020300112', 215, NULL, NULL, NULL, NULL);

INSERT INTO zodez_bldeqp (
    schcd, bldstatus, clrooms, clsunderconst, land4cls_yn,
    totcls9, totcls10, totcls11, totcls12,
    clsuconst9, clsuconst10, clsuconst11, clsuconst12,
    othrooms, toiletd, bndrywall, library_yn,
    clmajor, clmajor_ppu, clmajor_kuc, clmajors, clmajorhs,
    hmroom_yn, computer, comp_func,
    toiletb, toilet_g, toiletb_func, toiletg_func, urinals_b,
    electric_yn, pground_yn, land4pground_yn,
    water, water_func_yn, rampsneeded_yn, ramps_yn, handrails) VALUES
    ('01010100101', 3, 14, 1, 1,  2, 2, 1, 1,  0, 1, 0, 0,  3, 1, 1, 1,
     2, 1, 0, 2, 1,  1, 12, 10,  4, 5, 4, 4, 6,  1, 1, 1,  10, 1, 1, 1, 1),
    ('01010100''02', 5, 6, 0, 0,  0, 0, 3, 3,  0, 0, 1, 0,  2, 2, 3, 2,
     2, NULL, 1, 0, 3,  2, 20, 18,  0, 6, 0, 5, 0,  1, 2, 1,  5, 2, 2, 2, 2),
    ('01010100103', 6, 3, 0, 2,  0, 0, 0, 0,  0, 0, 0, 0,  0, NULL, 8, NULL,
     1, 1, 1, 0, 0,  0, NULL, NULL,  1, 1, 1, 1, 0,  2, 2, 2,  1, 1, NULL, NULL, NULL),
    ('01010100104', 7, 5, 2, 1,  NULL, NULL, NULL, NULL,  NULL, NULL, NULL, NULL,  1, 1, 4, 1,
     3, 0, 1, 0, 0,  2, 2, 1,  1, 1, 1, 1, 2,  1, 1, 2,  NULL, NULL, 2, 2, 2),
    ('01010200106', 3, 8, 0, 1,  1, 1, 0, 0,  0, 0, 0, 0,  1, 1, 1, 1,
     4, 0, 0, 1, 0,  1, 5, 5,  2, 2, 2, 2, 2,  1, 1, 1,  1, 1, 1, 1, 1),
    ('01010200107', 1, 6, 0, 1,  0, 0, 0, 0,  0, 0, 0, 0,  1, 1, 1, 1,
     5, 0, 0, 0, 0,  1, 3, 3,  2, 2, 2, 2, 2,  1, 1, 1,  3, 1, 1, 1, 1),
    ('01010200108', 1, 6, 0, 1,  0, 0, 0, 0,  0, 0, 0, 0,  1, 1, 1, 1,
     5, 0, 0, 0, 0,  1, 3, 3,  2, 2, 2, 2, 2,  1, 1, 1,  3, 1, 1, 1, 1),
    ('01020300109', 1, 10, 0, 1,  3, 3, 2, 2,  0, 0, 0, 0,  2, 1, 2, 1,
     0, 0, 0, 3, 2,  1, 15, 15,  3, 3, 3, 3, 4,  1, 1, 1,  3, 1, 1, 1, 2),
    ('01020300110', NULL, NULL, NULL, NULL,  NULL, NULL, NULL, NULL,  NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL,  NULL, NULL, NULL, NULL, NULL,  NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL,  NULL, NULL, NULL,  NULL, NULL, NULL, NULL, NULL),
    ('01020300111', 4, 4, 0, 2,  0, 0, 0, 0,  0, 0, 0, 0,  1, 1, 5, 2,
     2, 1, 1, 0, 0,  2, 0, 0,  1, 1, 1, 0, 1,  2, 1, 1,  4, 2, 2, 2, 2),
    ('01020300112', 2, 9, 1, 1,  2, 2, 0, 0,  1, 0, 0, 0,  2, 1, 6, 1,
     3, 1, 1, 2, 0,  1, 8, 6,  2, 3, 2, 2, 3,  1, 1, 1,  2, 1, 1, 2, 2);

INSERT INTO zodez_mdm (schcd, mealsinsch, kitshed) VALUES
    ('01010100101', 2, 1),
    ('01010100''02', 1, 3),
    ('01010100103', 3, 2),
    ('01010100104', 4, NULL),
    ('01010100105', 2, 1),
    ('01010200106', 2, 1),
    ('01010200107', 2, 1),
    ('01010200108', 2, 1),
    ('01020300109', 3, 1),
    ('01020300110', NULL, NULL),
    ('01020300112', 2, 2);

-- Values in class order: c1_b, c1_g, c2_b, c2_g, ... c12_b, c12_g.
INSERT INTO zodez_enrolment09 VALUES
    ('01010100101', 1, 1, '2012-13', 10,21, 11,22, 12,23, 13,24, 14,25, 15,26,
                                     16,27, 17,28, 18,29, 19,30, 20,31, 21,32),
    ('01010100101', 2, 1, '2012-13', 5,4, 5,4, 5,4, 5,4, 5,4, 5,4, 5,4, 5,4, 5,4, 5,4, 5,4, 5,4),
    ('01010100101', 4, 1, '2012-13', NULL,2, 3,2, 3,2, 3,2, 3,2, 3,2, 3,2, 3,2, 3,2, 3,2, 3,2, 3,2),
    ('01010100101', 5, 1, '2012-13', 100,100, 100,100, 100,100, 100,100, 100,100, 100,100,
                                     100,100, 100,100, 100,100, 100,100, 100,100, 100,100),
    ('01010100101', 1, 2, '2012-13', 1000,1000, 1000,1000, 1000,1000, 1000,1000, 1000,1000, 1000,1000,
                                     1000,1000, 1000,1000, 1000,1000, 1000,1000, 1000,1000, 1000,1000),
    ('01010100101', 2, 1, '2011-12', 50,50, 50,50, 50,50, 50,50, 50,50, 50,50,
                                     50,50, 50,50, 50,50, 50,50, 50,50, 50,50),
    ('01010100''02', 1, 1, '2012-13', 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 30,35, 28,33),
    ('01010100''02', 4, 1, '2012-13', 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 5,6, 0,0),
    ('01010100104', 1, 1, '2011-12', 12,11, 12,11, 12,11, 12,11, 12,11, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0),
    ('01010100105', 1, 1, '2012-13', 20,18, 20,18, 20,18, 20,18, 20,18, 20,18, 20,18, 20,18, 0,0, 0,0, 0,0, 0,0),
    ('01010100105', 2, 1, '2012-13', 4,3, 4,3, 4,3, 4,3, 4,3, 4,3, 4,3, 4,3, 0,0, 0,0, 0,0, 0,0),
    ('01010200106', 1, 1, '2012-13', 9,9, 9,9, 9,9, 9,9, 9,9, 9,9, 9,9, 9,9, 9,9, 9,9, 0,0, 0,0),
    ('01020300109', 1, 1, '2012-13', 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 40,42, 38,40, 36,38, 34,36),
    ('01020300109', 3, 1, '2012-13', 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 6,7, 0,0, 0,0, 0,0),
    ('01020300110', 1, 1, '2012-13', 0,NULL, 0,NULL, 0,NULL, 0,NULL, 0,NULL, 25,NULL,
                                     25,NULL, 25,NULL, 25,NULL, 25,NULL, 25,NULL, 25,NULL),
    ('01020300112', 1, 1, '2012-13', 0,0, 0,0, 0,0, 0,0, 0,0, 22,20, 22,20, 22,20, 22,20, 22,20, 0,0, 0,0),
    ('01020300112', 2, 1, '2012-13', 0,0, 0,0, 0,0, 0,0, 0,0, 8,9, 8,9, 8,9, 8,9, 8,9, 0,0, 0,0);

INSERT INTO zodez_disability09 VALUES
    ('01010100101', 1, 1, '2012-13', 1,1, 0,0, 2,NULL, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0),
    ('01010100105', 5, 2, '2012-13', 0,0, 0,0, 1,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0),
    ('01010100105', 1, 1, '2012-13', 0,0, 0,0, 0,2, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0),
    ('01010100105', 2, 1, '2011-12', 50,50, 50,50, 50,50, 50,50, 50,50, 50,50,
                                     50,50, 50,50, 50,50, 50,50, 50,50, 50,50);

INSERT INTO zodez_teacher (schcd, tchname, sex, caste, category, post_status,
                           cls_taught, appointsub, supvar2, supvar9) VALUES
    ('01010100101', 'Ram Kumar', 1, 1, 1, 1, 3, 2, 1, '9812345670'),
    ('01010100101', 'Kamla O''Brien', 2, 2, 3, NULL, 6, 4, 2, NULL),
    ('01010100101', 'Alex Masih', 3, 4, 5, 2, 7, 21, 4, '9876500001'),
    ('01010100''02', 'Mary D''Souza', 2, 1, 1, 1, 5, 3, 3, '9814000001'),
    ('01010100''02', 'Harpreet Singh', 1, 2, 2, 1, 6, 99, 3, '9814000002'),
    ('01010100''02', 'Sunil Verma', 1, 4, 3, 2, 7, 14, 3, NULL),
    ('01010100''02', 'Anita Rani', 2, 5, 3, 1, 5, 15, 3, NULL),
    ('01010100104', 'Gurpreet Kaur', 2, 4, 3, 1, 1, 1, 1, '9815000001'),
    ('01010100104', 'Rajesh Sharma', 1, 1, 9, 1, 1, 1, 1, NULL),
    ('01010100104', 'Pooja Devi', 2, 2, 5, 2, 0, 1, 1, NULL),
    ('01010200106', 'Old Town Teacher', 1, 1, 3, 1, 4, 6, 2, NULL),
    ('01010200107', 'New Era Teacher', 2, 1, 3, 1, 3, 1, 1, NULL),
    ('01010200108', 'Shishu Mandir Teacher', 2, 1, 3, 1, 3, 1, 1, NULL),
    ('01020300109', 'Jaswinder Kaur', 2, 1, 1, 1, 4, 14, 3, '9816000001'),
    ('01020300109', 'Mohd. Rafiq', 1, 3, 3, 1, 7, 16, 3, '9816000002'),
    ('01020300110', 'Baldev Raj', NULL, 1, 3, 1, 4, 14, NULL, NULL),
    ('01020300112', NULL, 1, 1, 3, 1, 4, 13, 3, '9816000012');
