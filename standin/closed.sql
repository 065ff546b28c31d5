-- Every school closed, loaded after a data set by "standin.sh load ... --add closed": a source
-- whose school query lists no operational school.
UPDATE zodez_master SET schstatus = 1;
