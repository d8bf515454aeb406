-- The administrator's role may do everything: every table and view of the program, every
-- sequence and every procedure. The rights of other roles come from their rule sets when a role is saved.
-- A script that adds tables later ends by calling SYS_GrantAdministrator again.

SET TERM ^ ;

CREATE PROCEDURE SYS_GrantAdministrator AS
  DECLARE obj VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
      INTO :obj
  DO
    EXECUTE STATEMENT 'GRANT ALL ON "' || obj || '" TO ROLE QOR_ROLE_1';
  FOR SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
      INTO :obj
  DO
    EXECUTE STATEMENT 'GRANT USAGE ON SEQUENCE "' || obj || '" TO ROLE QOR_ROLE_1';
  FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
      INTO :obj
  DO
    EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE "' || obj || '" TO ROLE QOR_ROLE_1';
END^

SET TERM ; ^

EXECUTE PROCEDURE SYS_GrantAdministrator;
