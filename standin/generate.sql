-- Generated data set: :schools schools from seed :seed, built in bulk inside
-- the server. Loaded after reset.sql by "standin.sh load --schools N --seed S".
--
-- Every random value is a hash of the seed, a row key and a column tag, not a
-- draw from random(): the same seed gives the same rows whatever plan the
-- server picks. Tags are unique per column, so no two columns share a draw.
--
-- The data mixes the common case with the awkward ones the transfer must
-- survive: codes outside every decoding table and Null, about 5% of schools
-- not operational, a few without village, block or name row, names with
-- apostrophes and double quotes, Null counts, flags and amounts, per-school
-- rows missing, teachers whose codes have no lookup row.

-- Uniform in [0, 1) for row key k and column tag (tag < 1000). The seed is
-- written into the body as a constant, which keeps the function immutable.
SELECT format($f$
CREATE FUNCTION pg_temp.r(k bigint, tag int) RETURNS float8
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT ((hashint8extended(k * 1000 + tag, %s) >> 11)
            & 4503599627370495)::float8 / 4503599627370496
$$$f$, (:'seed')::bigint) \gexec

-- An element of a by the uniform value u.
CREATE FUNCTION pg_temp.pick(a anyarray, u float8) RETURNS anyelement
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT a[1 + floor(u * cardinality(a))::int]
$$;

-- A whole number from 0 to n.
CREATE FUNCTION pg_temp.upto(n numeric, u float8) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT floor(u * (n + 1))::numeric
$$;

-- x, or Null with probability p (u decides).
CREATE FUNCTION pg_temp.nul(x anyelement, u float8, p float8) RETURNS anyelement
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN u < p THEN NULL ELSE x END
$$;

-- A grant amount: Null now and then, often one of the round or awkward
-- amounts the tests name, otherwise a multiple of 50.
CREATE FUNCTION pg_temp.amount(k bigint, tag int) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE
        WHEN pg_temp.r(k, tag) < 0.06 THEN NULL
        WHEN pg_temp.r(k, tag + 1) < 0.5 THEN
            pg_temp.pick(ARRAY[2500, 1250.5, 1234567.25, 5000, 7500, 10000, 0,
                               12000, 3750.75, 500]::numeric[], pg_temp.r(k, tag + 2))
        ELSE round((pg_temp.r(k, tag + 2) * 400)::numeric) * 50
    END
$$;

-- A pupil count for class c of a school teaching low..high: 0 outside that
-- range, now and then Null, otherwise up to base.
-- Works in float8 and int: numeric arithmetic (and float8 to numeric
-- conversion) on millions of counts is what would make this slow.
CREATE FUNCTION pg_temp.pupils(k bigint, tag int, c int, low int, high int,
                               base float8, pnull float8) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE
        WHEN c < low OR c > high THEN 0
        WHEN pg_temp.r(k, tag) < pnull THEN NULL
        ELSE floor(pg_temp.r(k, tag + 1) * (base + 1))::int
    END
$$;

SELECT least(40, 3 + :schools / 1000) AS neb,
       least(45, 4 + :schools / 900) AS ncb,
       greatest(5, :schools / 3) AS nvil
\gset

-- Villages, tags 900..909.
INSERT INTO zodez_village (vilcd, vilname)
SELECT 100000 + v,
       CASE WHEN pg_temp.r(v, 900) < 0.01 THEN 'Peer''s ' ELSE '' END
       || pg_temp.pick(ARRAY['Ram', 'Shiv', 'Kishan', 'Nawa', 'Bara', 'Chhota', 'Sultan',
                             'Madho', 'Hari', 'Gopal', 'Dev', 'Anand', 'Lakh', 'Bhim',
                             'Sona', 'Chand', 'Moti', 'Jai', 'Kalyan', 'Fateh'], pg_temp.r(v, 901))
       || pg_temp.pick(ARRAY['pur', 'garh', 'nagar', 'abad', 'khera', 'wala', 'gaon',
                             'ganj', 'kot', 'sar', 'majra', 'dera'], pg_temp.r(v, 902))
       || pg_temp.pick(ARRAY['', '', '', '', ' Kalan', ' Khurd'], pg_temp.r(v, 903))
FROM generate_series(1, :nvil) v;

INSERT INTO zodez_edublock (blkcd, blkname)
SELECT b, n.names[1 + (b - 1) % cardinality(n.names)]
          || CASE WHEN b > cardinality(n.names) THEN ' II' ELSE '' END
FROM generate_series(1, :neb) b,
     (SELECT ARRAY['Barwala', 'Nawa "Kot"', 'Shahabad', 'Ladwa', 'Pehowa', 'Thanesar',
                   'Babain', 'Ismailabad', 'Pundri', 'Kalayat', 'Rajaund', 'Guhla',
                   'Siwan', 'Kaithal', 'Cheeka', 'Assandh', 'Gharaunda', 'Nilokheri',
                   'Indri', 'Nissing'] AS names) n;

INSERT INTO zodez_block (blkcd, blkname)
SELECT 100 + b, n.names[1 + (b - 1) % cardinality(n.names)]
                || CASE WHEN b > cardinality(n.names) THEN ' II' ELSE '' END
FROM generate_series(1, :ncb) b,
     (SELECT ARRAY['Barwala', 'Shah''s Kot', 'Mustafabad', 'Jagadhri', 'Sadhaura',
                   'Bilaspur', 'Chhachhrauli', 'Radaur', 'Khizrabad', 'Naraingarh',
                   'Barara', 'Saha', 'Shahzadpur', 'Raipur Rani', 'Morni', 'Pinjore',
                   'Kalka', 'Ambala-I', 'Ambala-II', 'Dera Bassi', 'Kharar',
                   'Majri'] AS names) n;

-- One row per school with the attributes several tables depend on, tags 1..29.
CREATE TEMP TABLE g AS
SELECT s.*,
       s.high >= 9 AS secondary,
       coalesce(s.low, 1) <= 8 AND coalesce(s.high, 8) >= 6 AS upper_primary,
       coalesce(s.low, 1)::int AS lo,
       coalesce(s.high, 8)::int AS hi
FROM (
    SELECT i, hb,
           '09' || lpad(hb::text, 2, '0') || lpad(i::text, 7, '0') AS schcd,
           c.cat,
           CASE c.cat WHEN 1 THEN 1 WHEN 2 THEN 1 WHEN 3 THEN 1 WHEN 4 THEN 6 WHEN 5 THEN 6
                      WHEN 6 THEN 1 WHEN 7 THEN 6 WHEN 8 THEN 9 WHEN 10 THEN 9 WHEN 11 THEN 11
                      ELSE pg_temp.nul(1::numeric, pg_temp.r(i, 4), 0.5) END AS low,
           CASE c.cat WHEN 1 THEN 5 WHEN 2 THEN 8 WHEN 3 THEN 12 WHEN 4 THEN 8 WHEN 5 THEN 12
                      WHEN 6 THEN 10 WHEN 7 THEN 10 WHEN 8 THEN 10 WHEN 10 THEN 12 WHEN 11 THEN 12
                      ELSE pg_temp.nul(8::numeric, pg_temp.r(i, 5), 0.5) END AS high,
           CASE WHEN pg_temp.r(i, 6) < 0.02
                THEN pg_temp.pick(ARRAY[9, 99, 0, NULL]::numeric[], pg_temp.r(i, 7))
                ELSE pg_temp.pick(ARRAY[1, 1, 1, 1, 1, 1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 8, 10, 11,
                                        97, 98]::numeric[], pg_temp.r(i, 7)) END AS mgt,
           CASE WHEN pg_temp.r(i, 8) < 0.01
                THEN pg_temp.pick(ARRAY[0, 4, NULL]::numeric[], pg_temp.r(i, 9))
                ELSE pg_temp.pick(ARRAY[3, 3, 3, 3, 1, 2]::numeric[], pg_temp.r(i, 9)) END AS typ,
           CASE WHEN pg_temp.r(i, 10) < 0.05
                THEN pg_temp.pick(ARRAY[1, 1, 1, 2, NULL]::numeric[], pg_temp.r(i, 11))
                ELSE 0 END AS status,
           CASE WHEN pg_temp.r(i, 12) < 0.01
                THEN pg_temp.pick(ARRAY[3, NULL]::numeric[], pg_temp.r(i, 13))
                ELSE pg_temp.pick(ARRAY[1, 1, 1, 1, 2]::numeric[], pg_temp.r(i, 13)) END AS area,
           CASE WHEN pg_temp.r(i, 14) < 0.003
                THEN pg_temp.pick(ARRAY[999999, NULL]::numeric[], pg_temp.r(i, 15))
                ELSE 100001 + floor(pg_temp.r(i, 15) * :nvil) END AS vilcd,
           CASE WHEN pg_temp.r(i, 16) < 0.002 THEN 99 ELSE hb END AS edublk,
           CASE WHEN pg_temp.r(i, 17) < 0.002
                THEN pg_temp.pick(ARRAY[999, NULL]::numeric[], pg_temp.r(i, 18))
                ELSE 101 + floor(pg_temp.r(i, 18) * :ncb) END AS blk,
           pg_temp.r(i, 19) >= 0.002 AS named
    FROM (SELECT i, 1 + floor(pg_temp.r(i, 1) * :neb)::int AS hb
          FROM generate_series(1, :schools) i) b
    CROSS JOIN LATERAL (
        SELECT CASE WHEN pg_temp.r(i, 2) < 0.02
                    THEN pg_temp.pick(ARRAY[9, 12, NULL]::numeric[], pg_temp.r(i, 3))
                    ELSE pg_temp.pick(ARRAY[1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 4, 5, 6, 6, 7, 8, 10,
                                            11]::numeric[], pg_temp.r(i, 3)) END AS cat) c
) s;

-- Master rows, tags 30..99.
INSERT INTO zodez_master (
    schcd, vilcd, edublkcd, blkcd,
    schmgt, schcat, schtype, schstatus, rururb, lowclass, highclass,
    tchsanct_pr, tchsan, tchsanct_sec, tchsanct_hsec,
    tchpos, parapos, tchregu_upr, tchpara_upr,
    tchposn_sec, paraposn_sec, tchposn_hsec, paraposn_hsec,
    conti_r, conti_e, tlm_r, tlm_e, schmntcgrant_r, schmntcgrant_e,
    stdcode1, phone1, mobile1)
SELECT schcd, vilcd, edublk, blk,
       mgt, cat, typ, status, area, low, high,
       pg_temp.nul(p.pr, pg_temp.r(i, 40), 0.03),
       pg_temp.nul(p.upr, pg_temp.r(i, 41), 0.03),
       pg_temp.nul(p.sec, pg_temp.r(i, 42), 0.03),
       pg_temp.nul(p.hsec, pg_temp.r(i, 43), 0.03),
       pg_temp.nul(floor(p.pr * pg_temp.r(i, 44)), pg_temp.r(i, 45), 0.03),
       pg_temp.nul(pg_temp.upto(least(p.pr, 2), pg_temp.r(i, 46)), pg_temp.r(i, 47), 0.03),
       pg_temp.nul(floor(p.upr * pg_temp.r(i, 48)), pg_temp.r(i, 49), 0.03),
       pg_temp.nul(pg_temp.upto(least(p.upr, 2), pg_temp.r(i, 50)), pg_temp.r(i, 51), 0.03),
       pg_temp.nul(floor(p.sec * pg_temp.r(i, 52)), pg_temp.r(i, 53), 0.03),
       pg_temp.nul(pg_temp.upto(least(p.sec, 2), pg_temp.r(i, 54)), pg_temp.r(i, 55), 0.03),
       pg_temp.nul(floor(p.hsec * pg_temp.r(i, 56)), pg_temp.r(i, 57), 0.03),
       pg_temp.nul(pg_temp.upto(least(p.hsec, 2), pg_temp.r(i, 58)), pg_temp.r(i, 59), 0.03),
       pg_temp.amount(i, 60), pg_temp.amount(i, 63), pg_temp.amount(i, 66),
       pg_temp.amount(i, 69), pg_temp.amount(i, 72), pg_temp.amount(i, 75),
       CASE WHEN pg_temp.r(i, 80) >= 0.35 THEN '0' || (160 + floor(pg_temp.r(i, 81) * 40))::text END,
       CASE WHEN pg_temp.r(i, 82) >= 0.3 THEN (2000000 + floor(pg_temp.r(i, 83) * 7999999))::text END,
       CASE WHEN pg_temp.r(i, 84) >= 0.25
            THEN '9' || lpad(floor(pg_temp.r(i, 85) * 999999999)::text, 9, '0') END
FROM g
CROSS JOIN LATERAL (
    SELECT CASE WHEN coalesce(low, 1) <= 5 THEN 1 + pg_temp.upto(5, pg_temp.r(i, 30)) ELSE 0 END AS pr,
           CASE WHEN upper_primary THEN 1 + pg_temp.upto(4, pg_temp.r(i, 31)) ELSE 0 END AS upr,
           CASE WHEN secondary THEN 1 + pg_temp.upto(6, pg_temp.r(i, 32)) ELSE 0 END AS sec,
           CASE WHEN high >= 11 THEN 1 + pg_temp.upto(8, pg_temp.r(i, 33)) ELSE 0 END AS hsec) p;

INSERT INTO zodez_school (schcd, schname)
SELECT g.schcd,
       CASE
         WHEN g.mgt IN (5, 6, 8) THEN
           pg_temp.pick(ARRAY['St. Mary''s Convent School', 'Little Flower Public School',
                              'D.A.V. Public School', 'Saraswati Vidya Mandir', 'Holy Child School',
                              'Bal Bharti "Model" School', 'St. Joseph''s Academy',
                              'Guru Nanak Khalsa School', 'O''Neil "Model" School',
                              'New Era Public School', 'Adarsh "Vidya" Mandir',
                              'Children''s Paradise School'], pg_temp.r(g.i, 20)) || ', ' || place
         WHEN g.mgt = 4 THEN
           pg_temp.pick(ARRAY['S.D. Sr. Sec. School', 'Arya Kanya Pathshala',
                              'Sanatan Dharam School'], pg_temp.r(g.i, 20)) || ' ' || place
         WHEN g.mgt = 7 THEN 'Kendriya Vidyalaya ' || place
         WHEN g.mgt = 11 THEN 'Adarsh "Model" School ' || place
         WHEN g.mgt IN (97, 98) THEN
           'Madrasa ' || pg_temp.pick(ARRAY['Islamia', 'Darul Uloom', 'Faiz-e-Aam'],
                                      pg_temp.r(g.i, 20)) || ' ' || place
         ELSE
           CASE WHEN g.cat = 1 THEN 'Govt. Primary School '
                WHEN g.cat IN (2, 4) THEN 'Govt. Middle School '
                WHEN g.cat IN (6, 7, 8) THEN 'Govt. High School '
                WHEN g.cat IN (3, 5, 10, 11) THEN 'Govt. Sr. Sec. School '
                ELSE 'Govt. School ' END
           || CASE WHEN g.typ = 2 THEN '(Girls) ' ELSE '' END || place
       END
FROM g
LEFT JOIN zodez_village v ON v.vilcd = g.vilcd
CROSS JOIN LATERAL (SELECT coalesce(v.vilname, 'No. ' || g.i) AS place) pl
WHERE g.named;

-- RMSA funds, tags 160..169: most secondary schools, some others, each pair
-- missing now and then.
INSERT INTO zodez_funds (schcd, itemidgroup, itemid, amt_r, amt_u)
SELECT g.schcd, f.grp, f.item,
       pg_temp.amount(g.i * 8 + f.item, 162), pg_temp.amount(g.i * 8 + f.item, 165)
FROM g
CROSS JOIN (VALUES (1, 1), (2, 2), (2, 3), (2, 4), (2, 5), (3, 6)) f(grp, item)
WHERE pg_temp.r(g.i, 160) < CASE WHEN g.secondary THEN 0.95 ELSE 0.4 END
  AND pg_temp.r(g.i * 8 + f.item, 161) >= 0.1;

-- Banks shared by both account tables.
CREATE TEMP TABLE bank (n int PRIMARY KEY, name varchar, ifsc varchar);
INSERT INTO bank VALUES
    (1, 'State Bank of India', 'SBIN'), (2, 'Punjab National Bank', 'PUNB'),
    (3, 'Canara Bank', 'CNRB'), (4, 'Farmers'' Co-operative Bank', 'FCBK'),
    (5, 'HDFC Bank', 'HDFC'), (6, 'Bank of Baroda', 'BARB'),
    (7, 'Citizens'' Urban Co-op Bank', 'CUCB'), (8, 'Punjab & Sind Bank', 'PSIB');

-- Instructional days, committee and its account, tags 100..119.
INSERT INTO zodez_rteinfo (schcd, workdays_pr, workdays_upr, cce_yn, smcmem_m, smcmem_f,
                           smc_yn, smcacno, ifsccode, smcbank)
SELECT g.schcd,
       CASE WHEN coalesce(g.low, 1) <= 5
            THEN pg_temp.nul(180 + pg_temp.upto(60, pg_temp.r(g.i, 101)), pg_temp.r(g.i, 102), 0.03) END,
       CASE WHEN g.upper_primary
            THEN pg_temp.nul(180 + pg_temp.upto(60, pg_temp.r(g.i, 103)), pg_temp.r(g.i, 104), 0.03) END,
       pg_temp.pick(ARRAY[1, 1, 1, 1, 2, 0, NULL]::numeric[], pg_temp.r(g.i, 105)),
       pg_temp.nul(4 + pg_temp.upto(10, pg_temp.r(g.i, 106)), pg_temp.r(g.i, 107), 0.03),
       pg_temp.nul(3 + pg_temp.upto(8, pg_temp.r(g.i, 108)), pg_temp.r(g.i, 107), 0.03),
       pg_temp.pick(ARRAY[1, 1, 1, 1, 1, 2, 0, NULL]::numeric[], pg_temp.r(g.i, 109)),
       pg_temp.nul(lpad((floor(pg_temp.r(g.i, 110) * 1e11))::bigint::text, 11, '0'), pg_temp.r(g.i, 111), 0.05),
       pg_temp.nul(b.ifsc || '000' || lpad(floor(pg_temp.r(g.i, 112) * 9999)::text, 4, '0'), pg_temp.r(g.i, 113), 0.05),
       pg_temp.nul(b.name, pg_temp.r(g.i, 114), 0.05)
FROM g
JOIN bank b ON b.n = 1 + floor(pg_temp.r(g.i, 115) * 8)::int
WHERE pg_temp.r(g.i, 100) >= 0.05;

-- Secondary stages and the school's RMSA account, tags 120..139.
INSERT INTO zodez_smdc (schcd, workdays_sec, workdays_hsec, bankname, bankacno, ifsc)
SELECT g.schcd,
       pg_temp.nul(190 + pg_temp.upto(50, pg_temp.r(g.i, 121)), pg_temp.r(g.i, 122), 0.03),
       CASE WHEN g.high >= 11
            THEN pg_temp.nul(190 + pg_temp.upto(50, pg_temp.r(g.i, 123)), pg_temp.r(g.i, 124), 0.03) END,
       pg_temp.nul(b.name, pg_temp.r(g.i, 125), 0.05),
       pg_temp.nul(lpad((floor(pg_temp.r(g.i, 126) * 1e14))::bigint::text, 14, '0'), pg_temp.r(g.i, 127), 0.05),
       pg_temp.nul(b.ifsc || '000' || lpad(floor(pg_temp.r(g.i, 128) * 9999)::text, 4, '0'), pg_temp.r(g.i, 129), 0.05)
FROM g
JOIN bank b ON b.n = 1 + floor(pg_temp.r(g.i, 130) * 8)::int
WHERE pg_temp.r(g.i, 120) < CASE WHEN g.secondary THEN 0.9 ELSE 0.05 END;

-- Buildings and equipment, tags 140..159, 180..199 and 600..619.
INSERT INTO zodez_bldeqp (
    schcd, bldstatus, clrooms, clsunderconst, land4cls_yn,
    totcls9, totcls10, totcls11, totcls12,
    clsuconst9, clsuconst10, clsuconst11, clsuconst12,
    othrooms, toiletd, bndrywall, library_yn,
    clmajor, clmajor_ppu, clmajor_kuc, clmajors, clmajorhs,
    hmroom_yn, computer, comp_func,
    toiletb, toilet_g, toiletb_func, toiletg_func, urinals_b,
    electric_yn, pground_yn, land4pground_yn,
    water, water_func_yn, rampsneeded_yn, ramps_yn, handrails)
SELECT g.schcd,
       pg_temp.pick(ARRAY[3, 3, 3, 3, 3, 1, 2, 4, 5, 6, 7, NULL]::numeric[], pg_temp.r(g.i, 141)),
       pg_temp.nul(1 + pg_temp.upto(19, pg_temp.r(g.i, 142)), pg_temp.r(g.i, 143), 0.02),
       pg_temp.nul(pg_temp.upto(3, pg_temp.r(g.i, 144)), pg_temp.r(g.i, 145), 0.05),
       pg_temp.pick(ARRAY[1, 2, 2, 0, NULL]::numeric[], pg_temp.r(g.i, 146)),
       CASE WHEN g.high >= 9 THEN pg_temp.upto(4, pg_temp.r(g.i, 147)) END,
       CASE WHEN g.high >= 10 THEN pg_temp.upto(4, pg_temp.r(g.i, 148)) END,
       CASE WHEN g.high >= 11 THEN pg_temp.upto(3, pg_temp.r(g.i, 149)) END,
       CASE WHEN g.high >= 12 THEN pg_temp.upto(3, pg_temp.r(g.i, 150)) END,
       CASE WHEN g.high >= 9 THEN pg_temp.upto(1, pg_temp.r(g.i, 151)) END,
       CASE WHEN g.high >= 10 THEN pg_temp.upto(1, pg_temp.r(g.i, 152)) END,
       CASE WHEN g.high >= 11 THEN pg_temp.upto(1, pg_temp.r(g.i, 153)) END,
       CASE WHEN g.high >= 12 THEN pg_temp.upto(1, pg_temp.r(g.i, 154)) END,
       pg_temp.nul(pg_temp.upto(5, pg_temp.r(g.i, 155)), pg_temp.r(g.i, 156), 0.03),
       pg_temp.pick(ARRAY[1, 1, 2, 2, NULL]::numeric[], pg_temp.r(g.i, 157)),
       pg_temp.pick(ARRAY[1, 1, 1, 2, 3, 4, 5, 6, 7, 8, NULL]::numeric[], pg_temp.r(g.i, 158)),
       pg_temp.pick(ARRAY[1, 1, 2, 0, NULL]::numeric[], pg_temp.r(g.i, 159)),
       pg_temp.nul(pg_temp.upto(3, pg_temp.r(g.i, 180)), pg_temp.r(g.i, 181), 0.03),
       pg_temp.nul(pg_temp.upto(2, pg_temp.r(g.i, 182)), pg_temp.r(g.i, 183), 0.1),
       pg_temp.nul(pg_temp.upto(2, pg_temp.r(g.i, 184)), pg_temp.r(g.i, 185), 0.1),
       pg_temp.nul(pg_temp.upto(3, pg_temp.r(g.i, 186)), pg_temp.r(g.i, 187), 0.03),
       pg_temp.nul(pg_temp.upto(3, pg_temp.r(g.i, 188)), pg_temp.r(g.i, 189), 0.03),
       pg_temp.pick(ARRAY[1, 1, 2, 0, NULL]::numeric[], pg_temp.r(g.i, 190)),
       c.computer,
       floor(c.computer * pg_temp.r(g.i, 193)),
       pg_temp.nul(pg_temp.upto(6, pg_temp.r(g.i, 194)), pg_temp.r(g.i, 195), 0.03),
       pg_temp.nul(pg_temp.upto(6, pg_temp.r(g.i, 196)), pg_temp.r(g.i, 197), 0.03),
       pg_temp.nul(pg_temp.upto(4, pg_temp.r(g.i, 198)), pg_temp.r(g.i, 199), 0.03),
       pg_temp.nul(pg_temp.upto(4, pg_temp.r(g.i, 600)), pg_temp.r(g.i, 601), 0.03),
       pg_temp.nul(pg_temp.upto(8, pg_temp.r(g.i, 602)), pg_temp.r(g.i, 603), 0.03),
       pg_temp.pick(ARRAY[1, 1, 1, 2, 0, NULL]::numeric[], pg_temp.r(g.i, 604)),
       pg_temp.pick(ARRAY[1, 1, 2, 0, NULL]::numeric[], pg_temp.r(g.i, 605)),
       pg_temp.pick(ARRAY[1, 2, 2, 0, NULL]::numeric[], pg_temp.r(g.i, 606)),
       pg_temp.pick(ARRAY[1, 1, 1, 2, 3, 3, 4, 5, 10, NULL]::numeric[], pg_temp.r(g.i, 607)),
       pg_temp.pick(ARRAY[1, 1, 1, 2, NULL]::numeric[], pg_temp.r(g.i, 608)),
       pg_temp.pick(ARRAY[1, 2, 2, 0, NULL]::numeric[], pg_temp.r(g.i, 609)),
       pg_temp.pick(ARRAY[1, 2, 2, 0, NULL]::numeric[], pg_temp.r(g.i, 610)),
       pg_temp.pick(ARRAY[1, 2, 2, 0, NULL]::numeric[], pg_temp.r(g.i, 611))
FROM g
CROSS JOIN LATERAL (
    SELECT pg_temp.nul(pg_temp.upto(30, pg_temp.r(g.i, 191)), pg_temp.r(g.i, 192), 0.1) AS computer) c
WHERE pg_temp.r(g.i, 140) >= 0.04;

-- Mid-day meal, tags 170..179.
INSERT INTO zodez_mdm (schcd, mealsinsch, kitshed)
SELECT schcd,
       pg_temp.pick(ARRAY[1, 2, 2, 2, 3, 3, 4, NULL]::numeric[], pg_temp.r(i, 171)),
       pg_temp.pick(ARRAY[1, 1, 1, 2, 3, NULL]::numeric[], pg_temp.r(i, 172))
FROM g
WHERE pg_temp.r(i, 170) >= 0.12;

-- Enrolment, tags 200..259: per school, year, caste 1..5 and item group 1..2
-- one row, some combinations missing, a few schools without any row or
-- without this year's. Row key: school, year, caste, group.
INSERT INTO zodez_enrolment09
SELECT g.schcd, e.caste, e.grp, e.yr,
       pg_temp.pupils(e.k, 204, 1, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 206, 1, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 208, 2, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 210, 2, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 212, 3, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 214, 3, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 216, 4, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 218, 4, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 220, 5, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 222, 5, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 224, 6, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 226, 6, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 228, 7, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 230, 7, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 232, 8, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 234, 8, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 236, 9, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 238, 9, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 240, 10, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 242, 10, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 244, 11, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 246, 11, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 248, 12, g.lo, g.hi, e.base, 0.01),
       pg_temp.pupils(e.k, 250, 12, g.lo, g.hi, e.base, 0.01)
FROM g
CROSS JOIN LATERAL (
    SELECT y.yr, c.caste, gr.grp,
           ((g.i * 2 + y.n) * 5 + c.caste) * 2 + gr.grp AS k,
           CASE WHEN gr.grp = 2 THEN ceil(c.base / 5) ELSE c.base END AS base,
           c.keep * CASE WHEN gr.grp = 2 THEN 0.3 ELSE 1 END
                  * CASE WHEN y.n = 1 THEN 0.9 ELSE 1 END AS keep
    FROM (VALUES (0, '2012-13'), (1, '2011-12')) y(n, yr),
         (VALUES (1, 30e0, 0.95), (2, 12e0, 0.95), (3, 5e0, 0.4), (4, 15e0, 0.95), (5, 4e0, 0.6))
             c(caste, base, keep),
         (VALUES (1), (2)) gr(grp)
) e
WHERE pg_temp.r(e.k, 201) < e.keep
  AND pg_temp.r(g.i, 202) >= 0.02                                  -- no rows at all
  AND NOT (e.yr = '2012-13' AND pg_temp.r(g.i, 203) < 0.01);       -- only last year's

-- Children with special needs, tags 300..359: one or two rows for a third of
-- the schools, mostly for 2012-13, small counts with many Nulls.
INSERT INTO zodez_disability09
SELECT g.schcd, d.caste, d.grp, d.yr,
       pg_temp.pupils(d.k, 304, 1, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 306, 1, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 308, 2, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 310, 2, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 312, 3, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 314, 3, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 316, 4, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 318, 4, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 320, 5, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 322, 5, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 324, 6, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 326, 6, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 328, 7, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 330, 7, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 332, 8, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 334, 8, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 336, 9, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 338, 9, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 340, 10, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 342, 10, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 344, 11, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 346, 11, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 348, 12, g.lo, g.hi, 2, 0.2),
       pg_temp.pupils(d.k, 350, 12, g.lo, g.hi, 2, 0.2)
FROM g
CROSS JOIN LATERAL (
    SELECT n, g.i * 2 + n AS k,
           pg_temp.pick(ARRAY[1, 1, 2, 3, 4, 5]::numeric[], pg_temp.r(g.i * 2 + n, 301)) AS caste,
           CASE WHEN pg_temp.r(g.i * 2 + n, 302) < 0.9 THEN 1 ELSE 2 END AS grp,
           CASE WHEN pg_temp.r(g.i * 2 + n, 303) < 0.85 THEN '2012-13' ELSE '2011-12' END AS yr
    FROM generate_series(1, 2) n
) d
WHERE pg_temp.r(d.k, 300) < CASE d.n WHEN 1 THEN 0.35 ELSE 0.12 END;

-- Teachers, tags 400..429: 0 to 40 a school, about 10 on average (a sum of
-- two products of uniform values leans to small staffs but seldom to none;
-- one school in a hundred has 30 to 40). Row key: school * 64 + number.
INSERT INTO zodez_teacher (schcd, tchname, sex, caste, category, post_status,
                           cls_taught, appointsub, supvar2, supvar9)
SELECT g.schcd,
       pg_temp.nul(
           CASE WHEN t.sex = 1
                THEN pg_temp.pick(ARRAY['Ram', 'Suresh', 'Rajesh', 'Harpreet', 'Gurpreet', 'Mohd.',
                                        'Sunil', 'Anil', 'Baldev', 'Joseph', 'Vikram', 'Amit',
                                        'Sanjay', 'Rakesh', 'Jaswant', 'Peter'], pg_temp.r(t.k, 402))
                ELSE pg_temp.pick(ARRAY['Sunita', 'Kamla', 'Mary', 'Anita', 'Pooja', 'Jaswinder',
                                        'Neelam', 'Rekha', 'Suman', 'Kiran', 'Anjali', 'Priya',
                                        'Manjeet', 'Savita', 'Grace', 'Nirmal'], pg_temp.r(t.k, 402))
           END || ' ' ||
           CASE WHEN pg_temp.r(t.k, 423) < 0.03
                THEN pg_temp.pick(ARRAY['D''Souza', 'O''Brien', 'D''Cruz'], pg_temp.r(t.k, 403))
                ELSE pg_temp.pick(ARRAY['Kumar', 'Sharma', 'Verma', 'Singh', 'Kaur', 'Devi', 'Rani',
                                        'Gupta', 'Masih', 'Rafiq', 'Yadav', 'Saini', 'Malik',
                                        'Chauhan', 'Bansal', 'Garg', 'Jain', 'Arora'],
                                  pg_temp.r(t.k, 403)) END,
           pg_temp.r(t.k, 404), 0.001),
       t.sex,
       CASE WHEN pg_temp.r(t.k, 405) < 0.01 THEN 5
            ELSE pg_temp.pick(ARRAY[1, 1, 1, 2, 2, 3, 4, 4]::numeric[], pg_temp.r(t.k, 406)) END,
       CASE WHEN pg_temp.r(t.k, 407) < 0.01 THEN 9
            WHEN t.n = 1 THEN 1
            ELSE pg_temp.pick(ARRAY[3, 3, 3, 3, 3, 3, 2, 4, 5, 5, 6]::numeric[], pg_temp.r(t.k, 408)) END,
       pg_temp.pick(ARRAY[1, 1, 1, 1, 1, 1, 2, 2, NULL]::numeric[], pg_temp.r(t.k, 409)),
       CASE WHEN pg_temp.r(t.k, 410) < 0.01 THEN 0
            ELSE 1 + pg_temp.upto(7, pg_temp.r(t.k, 411)) END,
       CASE WHEN pg_temp.r(t.k, 412) < 0.01 THEN 99
            ELSE 1 + pg_temp.upto(20, pg_temp.r(t.k, 413)) END,
       pg_temp.pick(ARRAY[1, 1, 1, 2, 2, 3, 4, NULL]::numeric[], pg_temp.r(t.k, 414)),
       CASE WHEN pg_temp.r(t.k, 415) >= 0.3
            THEN '9' || lpad(floor(pg_temp.r(t.k, 416) * 999999999)::text, 9, '0') END
FROM g
CROSS JOIN LATERAL generate_series(1, CASE
        WHEN pg_temp.r(g.i, 424) < 0.01 THEN 30 + pg_temp.upto(10, pg_temp.r(g.i, 425))::int
        ELSE floor(20.5 * (pg_temp.r(g.i, 419) * pg_temp.r(g.i, 420)
                           + pg_temp.r(g.i, 421) * pg_temp.r(g.i, 422)))::int END) n
CROSS JOIN LATERAL (
    SELECT n.n, g.i * 64 + n.n AS k,
           CASE WHEN pg_temp.r(g.i * 64 + n.n, 401) < 0.01
                THEN pg_temp.pick(ARRAY[3, NULL]::numeric[], pg_temp.r(g.i * 64 + n.n, 417))
                WHEN pg_temp.r(g.i * 64 + n.n, 418) < 0.45 THEN 1
                ELSE 2 END AS sex
) t;
