-- Source stand-in schema: the tables, views and routines of a school-data
-- source database as the transfer and the schema browser read them.
--
-- Run by standin.sh as the owning login role with search_path set to the
-- target schema, and with the psql variable :schema naming that schema
-- (ALL_SOURCE lists the routines of exactly that schema, whoever queries it).
--
-- Names are unquoted on purpose: they fold to lower case, as the program's
-- unquoted queries do. School codes are 11-character texts; codes, flags and
-- counts are plain numeric, so an amount such as 2500 prints as "2500" and
-- 1250.5 as "1250.5" (a declared scale would add trailing zeros).
--
-- No foreign keys: the data sets hold codes without a decoding row on purpose.

CREATE TABLE zodez_village (
    vilcd   numeric PRIMARY KEY,
    vilname varchar(100)
);

CREATE TABLE zodez_edublock (
    blkcd   numeric PRIMARY KEY,
    blkname varchar(100)
);

CREATE TABLE zodez_block (
    blkcd   numeric PRIMARY KEY,
    blkname varchar(100)
);

CREATE TABLE zodez_master (
    schcd          varchar(11) PRIMARY KEY,
    vilcd          numeric,
    edublkcd       numeric,
    blkcd          numeric,
    schmgt         numeric,
    schcat         numeric,
    schtype        numeric,
    schstatus      numeric,
    rururb         numeric,
    lowclass       numeric,
    highclass      numeric,
    tchsanct_pr    numeric,
    tchsan         numeric,
    tchsanct_sec   numeric,
    tchsanct_hsec  numeric,
    tchpos         numeric,
    parapos        numeric,
    tchregu_upr    numeric,
    tchpara_upr    numeric,
    tchposn_sec    numeric,
    paraposn_sec   numeric,
    tchposn_hsec   numeric,
    paraposn_hsec  numeric,
    conti_r        numeric,
    conti_e        numeric,
    tlm_r          numeric,
    tlm_e          numeric,
    schmntcgrant_r numeric,
    schmntcgrant_e numeric,
    stdcode1       varchar(10),
    phone1         varchar(20),
    mobile1        varchar(20)
);

CREATE TABLE zodez_school (
    schcd   varchar(11) PRIMARY KEY,
    schname varchar(150)
);

-- Per-school tables carry no unique key: a school may have several rows, of
-- which the transfer uses the first.
CREATE TABLE zodez_funds (
    schcd       varchar(11),
    itemidgroup numeric,
    itemid      numeric,
    amt_r       numeric,
    amt_u       numeric
);
CREATE INDEX zodez_funds_schcd ON zodez_funds (schcd, itemidgroup, itemid);

CREATE TABLE zodez_rteinfo (
    schcd        varchar(11),
    workdays_pr  numeric,
    workdays_upr numeric,
    cce_yn       numeric,
    smcmem_m     numeric,
    smcmem_f     numeric,
    smc_yn       numeric,
    smcacno      varchar(30),
    ifsccode     varchar(20),
    smcbank      varchar(100)
);
CREATE INDEX zodez_rteinfo_schcd ON zodez_rteinfo (schcd);

CREATE TABLE zodez_smdc (
    schcd         varchar(11),
    workdays_sec  numeric,
    workdays_hsec numeric,
    bankname      varchar(100),
    bankacno      varchar(30),
    ifsc          varchar(20)
);
CREATE INDEX zodez_smdc_schcd ON zodez_smdc (schcd);

CREATE TABLE zodez_bldeqp (
    schcd           varchar(11),
    bldstatus       numeric,
    clrooms         numeric,
    clsunderconst   numeric,
    land4cls_yn     numeric,
    totcls9         numeric,
    totcls10        numeric,
    totcls11        numeric,
    totcls12        numeric,
    clsuconst9      numeric,
    clsuconst10     numeric,
    clsuconst11     numeric,
    clsuconst12     numeric,
    othrooms        numeric,
    toiletd         numeric,
    bndrywall       numeric,
    library_yn      numeric,
    clmajor         numeric,
    clmajor_ppu     numeric,
    clmajor_kuc     numeric,
    clmajors        numeric,
    clmajorhs       numeric,
    hmroom_yn       numeric,
    computer        numeric,
    comp_func       numeric,
    toiletb         numeric,
    toilet_g        numeric,
    toiletb_func    numeric,
    toiletg_func    numeric,
    urinals_b       numeric,
    electric_yn     numeric,
    pground_yn      numeric,
    land4pground_yn numeric,
    water           numeric,
    water_func_yn   numeric,
    rampsneeded_yn  numeric,
    ramps_yn        numeric,
    handrails       numeric
);
CREATE INDEX zodez_bldeqp_schcd ON zodez_bldeqp (schcd);

CREATE TABLE zodez_mdm (
    schcd      varchar(11),
    mealsinsch numeric,
    kitshed    numeric
);
CREATE INDEX zodez_mdm_schcd ON zodez_mdm (schcd);

CREATE TABLE zodez_enrolment09 (
    schcd       varchar(11),
    casteid     numeric,
    itemidgroup numeric,
    ac_year     varchar(7),
    c1_b numeric,  c1_g numeric,  c2_b numeric,  c2_g numeric,
    c3_b numeric,  c3_g numeric,  c4_b numeric,  c4_g numeric,
    c5_b numeric,  c5_g numeric,  c6_b numeric,  c6_g numeric,
    c7_b numeric,  c7_g numeric,  c8_b numeric,  c8_g numeric,
    c9_b numeric,  c9_g numeric,  c10_b numeric, c10_g numeric,
    c11_b numeric, c11_g numeric, c12_b numeric, c12_g numeric
);
CREATE INDEX zodez_enrolment09_schcd ON zodez_enrolment09 (schcd);

CREATE TABLE zodez_disability09 (LIKE zodez_enrolment09);
CREATE INDEX zodez_disability09_schcd ON zodez_disability09 (schcd);

CREATE TABLE zodez_teacher (
    schcd       varchar(11),
    tchname     varchar(100),
    sex         numeric,
    caste       numeric,
    category    numeric,
    post_status numeric,
    cls_taught  numeric,
    appointsub  numeric,
    supvar2     numeric,
    supvar9     varchar(20)
);
CREATE INDEX zodez_teacher_schcd ON zodez_teacher (schcd);

CREATE TABLE zodez_tchcaste (
    tchcaste_id   numeric PRIMARY KEY,
    tchcaste_desc varchar(60)
);

CREATE TABLE zodez_tchcat (
    tchcat_id   numeric PRIMARY KEY,
    tchcat_desc varchar(60)
);

CREATE TABLE zodez_tchclstaught (
    tchclstaught_id   numeric PRIMARY KEY,
    tchclstaught_desc varchar(60)
);

CREATE TABLE zodez_tchsubtaught (
    tchsubtaught_id   numeric PRIMARY KEY,
    tchsubtaught_desc varchar(60)
);

-- Inspection visits: no data set fills it, so the browser has an empty table.
CREATE TABLE zodez_inspection (
    schcd      varchar(11),
    visit_date date,
    remarks    varchar(200)
);

-- A name that only works quoted, with its doubled quote, for the browser.
CREATE TABLE "odd ""name"" table" (
    id    numeric,
    label varchar(40)
);
INSERT INTO "odd ""name"" table" VALUES
    (1, 'first'),
    (2, 'it''s the second'),
    (3, 'the "third"');

CREATE VIEW school_overview AS
SELECT m.schcd,
       s.schname,
       v.vilname,
       ed.blkname AS edublkname,
       cd.blkname AS blkname,
       m.schmgt,
       m.schcat,
       m.schstatus,
       m.lowclass,
       m.highclass
FROM zodez_master m
LEFT JOIN zodez_school s    ON s.schcd = m.schcd
LEFT JOIN zodez_village v   ON v.vilcd = m.vilcd
LEFT JOIN zodez_edublock ed ON ed.blkcd = m.edublkcd
LEFT JOIN zodez_block cd    ON cd.blkcd = m.blkcd;

CREATE PROCEDURE close_school(p_schcd varchar)
LANGUAGE plpgsql
AS $$
BEGIN
    UPDATE zodez_master
       SET schstatus = 1
     WHERE schcd = p_schcd;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'no school %', p_schcd;
    END IF;
END
$$;

CREATE PROCEDURE reset_school_grants(p_schcd varchar)
LANGUAGE plpgsql
AS $$
BEGIN
    -- KEP grants live in the master row, RMSA grants in the funds table.
    UPDATE zodez_master
       SET conti_r = NULL, conti_e = NULL,
           tlm_r = NULL, tlm_e = NULL,
           schmntcgrant_r = NULL, schmntcgrant_e = NULL
     WHERE schcd = p_schcd;
    DELETE FROM zodez_funds WHERE schcd = p_schcd;
END
$$;

-- A function, not a procedure: the catalog lists it among the procedures,
-- but ALL_SOURCE has no PROCEDURE lines for it.
CREATE FUNCTION school_level(p_low numeric, p_high numeric)
RETURNS varchar
LANGUAGE plpgsql
IMMUTABLE
AS $$
BEGIN
    IF p_high IS NULL THEN
        RETURN NULL;
    ELSIF p_high <= 5 THEN
        RETURN 'Primary';
    ELSIF p_high <= 8 THEN
        RETURN 'Upper Primary';
    ELSIF p_high <= 10 THEN
        RETURN 'Secondary';
    END IF;
    RETURN 'Higher Secondary';
END
$$;

-- Source lines of this schema's routines, shaped like the Oracle dictionary
-- view: one row per line of the body, numbered from 1. The blank lines that
-- the dollar quotes leave at either end of a body are not lines of it.
CREATE VIEW all_source AS
SELECT n.nspname::varchar(128) AS owner,
       p.proname::varchar(128) AS name,
       (CASE p.prokind WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END)::varchar(12) AS type,
       l.line::numeric AS line,
       l.text::varchar(4000) AS text
FROM pg_catalog.pg_proc p
JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
CROSS JOIN LATERAL string_to_table(btrim(p.prosrc, E'\r\n'), E'\n')
     WITH ORDINALITY AS l(text, line)
WHERE n.nspname = :'schema'
  AND p.prokind IN ('p', 'f');
