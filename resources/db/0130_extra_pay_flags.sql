-- Rules the database keeps for extra pays of contracts (TAB_Lisatasu):
--  * Flags of an extra pay follows its analytics rows (TAB_LisatasuAnalyytika): bit 2
--    while it has any; NULL when no bit is set. The program never writes the column.

SET TERM ^ ;

-- Sets Flags of an extra pay from its analytics rows.
CREATE PROCEDURE SYS_LisatasuFlags (Lisatasu INTEGER) AS
  DECLARE f INTEGER;
BEGIN
  f = 0;
  IF (EXISTS (SELECT 1 FROM TAB_LisatasuAnalyytika A WHERE A.Lisatasu = :Lisatasu)) THEN f = 2;
  UPDATE TAB_Lisatasu SET Flags = IIF(:f = 0, NULL, ASCII_CHAR(:f))
    WHERE UID = :Lisatasu AND Flags IS DISTINCT FROM IIF(:f = 0, NULL, ASCII_CHAR(:f));
END^

CREATE TRIGGER TAB_LisatasuAnalyytika_Flags FOR TAB_LisatasuAnalyytika
  ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 5 AS
BEGIN
  IF (DELETING OR UPDATING) THEN EXECUTE PROCEDURE SYS_LisatasuFlags(OLD.Lisatasu);
  IF (INSERTING OR (UPDATING AND NEW.Lisatasu <> OLD.Lisatasu)) THEN
    EXECUTE PROCEDURE SYS_LisatasuFlags(NEW.Lisatasu);
END^

SET TERM ; ^

GRANT SELECT ON TAB_LisatasuAnalyytika TO PROCEDURE SYS_LisatasuFlags;
GRANT SELECT, UPDATE ON TAB_Lisatasu TO PROCEDURE SYS_LisatasuFlags;
GRANT EXECUTE ON PROCEDURE SYS_LisatasuFlags TO TRIGGER TAB_LisatasuAnalyytika_Flags;

EXECUTE PROCEDURE SYS_GrantAdministrator;
