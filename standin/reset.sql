-- Empties every data table and refills the teacher lookup tables, which all
-- data sets share. Run by standin.sh before a data set, in one transaction.
-- Codes that a data set uses without a row here (caste 5, category 9,
-- classes-taught 0, subject 99) are deliberate gaps.

TRUNCATE zodez_village, zodez_edublock, zodez_block, zodez_master,
         zodez_school, zodez_funds, zodez_rteinfo, zodez_smdc, zodez_bldeqp,
         zodez_mdm, zodez_enrolment09, zodez_disability09, zodez_teacher,
         zodez_tchcaste, zodez_tchcat, zodez_tchclstaught, zodez_tchsubtaught,
         zodez_inspection;

INSERT INTO zodez_tchcaste (tchcaste_id, tchcaste_desc) VALUES
    (1, 'General'),
    (2, 'SC'),
    (3, 'ST'),
    (4, 'OBC');

INSERT INTO zodez_tchcat (tchcat_id, tchcat_desc) VALUES
    (1, 'Head Teacher'),
    (2, 'Acting Head Teacher'),
    (3, 'Teacher'),
    (4, 'Instructor (Vocational)'),
    (5, 'Para-Teacher'),
    (6, 'Guest Teacher');

INSERT INTO zodez_tchclstaught (tchclstaught_id, tchclstaught_desc) VALUES
    (1, 'Primary only'),
    (2, 'Upper Primary only'),
    (3, 'Primary and Upper Primary'),
    (4, 'Secondary only'),
    (5, 'Higher Secondary only'),
    (6, 'Upper Primary and Secondary'),
    (7, 'Secondary and Higher Secondary'),
    (8, 'Pre-Primary only');

INSERT INTO zodez_tchsubtaught (tchsubtaught_id, tchsubtaught_desc) VALUES
    (1, 'All Subjects'),
    (2, 'Hindi'),
    (3, 'English'),
    (4, 'Mathematics'),
    (5, 'Environmental Studies'),
    (6, 'Science'),
    (7, 'Social Studies'),
    (8, 'Sanskrit'),
    (9, 'Punjabi'),
    (10, 'Physical Education'),
    (11, 'Art Education'),
    (12, 'Music'),
    (13, 'Computer Science'),
    (14, 'Physics'),
    (15, 'Chemistry'),
    (16, 'Biology'),
    (17, 'Commerce'),
    (18, 'Economics'),
    (19, 'Political Science'),
    (20, 'Home Science'),
    (21, 'Children''s Literature');
