-- Several rows a school, loaded after a data set by "standin.sh load ... --several-rows".
-- Two schools in five get a second row, entered after the first (so at a later row address),
-- in each table whose first row a transfer step takes; the second row's values differ from the
-- first's. The indexes below order a school's rows otherwise than by row address (the second
-- row first, the teachers by name), so a scan of one of them gives a school's rows in another
-- order than a scan of the table does.

INSERT INTO zodez_funds (schcd, itemidgroup, itemid, amt_r, amt_u)
SELECT schcd, itemidgroup, itemid, coalesce(amt_r, 0) + 1, coalesce(amt_u, 0) + 1
FROM zodez_funds WHERE right(schcd, 1) IN ('0', '3', '6', '8');

INSERT INTO zodez_rteinfo (schcd, workdays_pr, workdays_upr, cce_yn, smcmem_m, smcmem_f, smc_yn,
                           smcacno, ifsccode, smcbank)
SELECT schcd, coalesce(workdays_pr, 0) + 1, workdays_upr, cce_yn, smcmem_m, smcmem_f, smc_yn,
       smcacno, ifsccode, 'Second ' || coalesce(smcbank, 'bank')
FROM zodez_rteinfo WHERE right(schcd, 1) IN ('0', '3', '6', '8');

INSERT INTO zodez_smdc (schcd, workdays_sec, workdays_hsec, bankname, bankacno, ifsc)
SELECT schcd, coalesce(workdays_sec, 0) + 1, workdays_hsec, 'Second ' || coalesce(bankname, 'bank'),
       bankacno, ifsc
FROM zodez_smdc WHERE right(schcd, 1) IN ('0', '3', '6', '8');

INSERT INTO zodez_bldeqp
SELECT * FROM zodez_bldeqp WHERE right(schcd, 1) IN ('0', '3', '6', '8');
UPDATE zodez_bldeqp SET clrooms = coalesce(clrooms, 0) + 1, bldstatus = 7
WHERE ctid IN (SELECT max(ctid) FROM zodez_bldeqp
               WHERE right(schcd, 1) IN ('0', '3', '6', '8') GROUP BY schcd HAVING count(*) > 1);

INSERT INTO zodez_mdm (schcd, mealsinsch, kitshed)
SELECT schcd, mealsinsch, coalesce(kitshed, 0) + 1
FROM zodez_mdm WHERE right(schcd, 1) IN ('0', '3', '6', '8');

DROP INDEX IF EXISTS zodez_funds_schcd, zodez_rteinfo_schcd, zodez_smdc_schcd, zodez_bldeqp_schcd,
                     zodez_mdm_schcd, zodez_teacher_schcd;
CREATE INDEX IF NOT EXISTS zodez_funds_schcd_amount
    ON zodez_funds (schcd, itemidgroup, itemid, amt_r DESC);
CREATE INDEX IF NOT EXISTS zodez_rteinfo_schcd_days ON zodez_rteinfo (schcd, workdays_pr DESC);
CREATE INDEX IF NOT EXISTS zodez_smdc_schcd_days ON zodez_smdc (schcd, workdays_sec DESC);
CREATE INDEX IF NOT EXISTS zodez_bldeqp_schcd_rooms ON zodez_bldeqp (schcd, clrooms DESC);
CREATE INDEX IF NOT EXISTS zodez_mdm_schcd_kitchen ON zodez_mdm (schcd, kitshed DESC);
CREATE INDEX IF NOT EXISTS zodez_teacher_schcd_name ON zodez_teacher (schcd, tchname);
