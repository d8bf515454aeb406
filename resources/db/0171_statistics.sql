-- SetAllStatistics: recomputes the selectivity of every index of the program's tables, so
-- that the optimizer sees the data as it is now (the maintenance command runs it).

SET TERM ^ ;

CREATE PROCEDURE SetAllStatistics AS
  DECLARE idx VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
      INTO :idx
  DO
    EXECUTE STATEMENT 'SET STATISTICS INDEX "' || idx || '"';
END^

SET TERM ; ^

EXECUTE PROCEDURE SYS_GrantAdministrator;
