-- SYS_MakeUidTriggers: every table with an integer UID key gets the generator GEN_<table> and a trigger that
-- fills UID on insert when the statement gives none, so "INSERT ... RETURNING UID" answers
-- the new identity. Each script that adds tables ends by calling it;
-- it adds only what is missing.

SET TERM ^ ;

CREATE PROCEDURE SYS_MakeUidTriggers AS
  DECLARE tbl VARCHAR(63);
BEGIN
  FOR SELECT TRIM(r.RDB$RELATION_NAME)
      FROM RDB$RELATIONS r
      JOIN RDB$RELATION_FIELDS rf ON rf.RDB$RELATION_NAME = r.RDB$RELATION_NAME AND rf.RDB$FIELD_NAME = 'UID'
      JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE
      WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$VIEW_BLR IS NULL
        AND f.RDB$FIELD_TYPE = 8
        AND (r.RDB$RELATION_NAME STARTING WITH 'TAB_' OR r.RDB$RELATION_NAME STARTING WITH 'SYS_')
        AND r.RDB$RELATION_NAME <> 'SYS_PARAMS'
      INTO :tbl
  DO
  BEGIN
    IF (NOT EXISTS(SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_' || :tbl)) THEN
      EXECUTE STATEMENT 'CREATE SEQUENCE "GEN_' || tbl || '"';
    IF (NOT EXISTS(SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'BI_' || :tbl)) THEN
      EXECUTE STATEMENT 'CREATE TRIGGER "BI_' || tbl || '" FOR "' || tbl || '" ACTIVE BEFORE INSERT POSITION 0 AS BEGIN '
        || 'IF (NEW.UID IS NULL) THEN NEW.UID = NEXT VALUE FOR "GEN_' || tbl || '"; END';
    -- the trigger draws the identity for whoever may insert into the table
    EXECUTE STATEMENT 'GRANT USAGE ON SEQUENCE "GEN_' || tbl || '" TO TRIGGER "BI_' || tbl || '"';
  END
END^

SET TERM ; ^

EXECUTE PROCEDURE SYS_MakeUidTriggers;
