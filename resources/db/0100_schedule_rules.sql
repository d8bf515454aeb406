-- Rules the database keeps for the live schedule (TAB_Graafik):
--  * Flags of an item follows its analytics and extra-data rows (bit 2: analytics codes;
--    8: extra data stored, with 4 when it holds a colour and 16 when it holds remarks);
--    NULL when no bit is set.
--  * Two shifts (rows without a parent) of one person may not overlap, except a clock-back
--    shift (work type class 6, tlKellTagasi) over a work, business-trip or shift item
--    (classes 0, 3, 7), and the whole-day items of one absence in the person's several
--    contracts (same day, start 0, 1440 minutes, the same vacation or sick-leave work type
--    of class 1 or 2, in another contract, while a vacation or sick-leave record of the
--    person and work type covers the day): EXP_PoleVaba
--    '@1@<person>@<day>@<UID of the other shift>@'.
--  * Items dated on or before the lock date (setting 3 of SYS_Params) may not be added,
--    changed or deleted: EXP_KuuOnLukus '@1@<day of the item>@<lock date>@'.
-- Days are the program's day numbers. Updates that change only Flags are the database's
-- own bookkeeping and pass these rules. The trigger that keeps the overlap and lock rules,
-- TAB_Graafik_Reeglid, is made in 0240_visible_rows.sql with the role's days-back rule
-- (0230_schedule_days_back.sql) and the rule of the user's views, which also names the
-- person of an overlap only as the user's role shows his name.

SET TERM ^ ;

-- Stores the schedule lock date (a day number; -693594 or NULL: nothing is locked).
CREATE PROCEDURE SetLukusKuu (Kuupaev INTEGER) AS
BEGIN
  UPDATE OR INSERT INTO SYS_Params (UID, PARINT) VALUES (3, :Kuupaev) MATCHING (UID);
END^

-- The schedule lock date; -693594 when none is set.
CREATE PROCEDURE GetLukusKuu RETURNS (Kuupaev INTEGER) AS
BEGIN
  Kuupaev = NULL;
  SELECT PARINT FROM SYS_Params WHERE UID = 3 INTO :Kuupaev;
  IF (Kuupaev IS NULL) THEN Kuupaev = -693594;
END^

-- Refuses a schedule day on or before the lock date.
CREATE PROCEDURE SYS_KontrolliLukus (Kuupaev INTEGER) AS
  DECLARE Lukus INTEGER;
BEGIN
  IF (Kuupaev IS NULL) THEN EXIT;
  Lukus = NULL;
  SELECT PARINT FROM SYS_Params WHERE UID = 3 INTO :Lukus;
  IF (Lukus IS NOT NULL AND Kuupaev <= Lukus) THEN
    EXCEPTION EXP_KuuOnLukus '@1@' || Kuupaev || '@' || Lukus || '@';
END^

-- Sets Flags of a schedule item from its analytics and extra-data rows.
CREATE PROCEDURE SYS_GrItemFlags (GrItem INTEGER) AS
  DECLARE f INTEGER;
  DECLARE e INTEGER;
BEGIN
  f = 0;
  IF (EXISTS (SELECT 1 FROM TAB_GrAnalyytika A WHERE A.GrItem = :GrItem)) THEN f = 2;
  e = NULL;
  SELECT 8 + IIF(E.BkColor IS NOT NULL AND E.BkColor <> 536870911, 4, 0)
           + IIF(E.Markused IS NOT NULL AND CHAR_LENGTH(E.Markused) > 0, 16, 0)
    FROM TAB_GrExtData E WHERE E.GrItem = :GrItem INTO :e;
  IF (e IS NOT NULL) THEN f = BIN_OR(f, e);
  UPDATE TAB_Graafik SET Flags = IIF(:f = 0, NULL, ASCII_CHAR(:f))
    WHERE UID = :GrItem AND Flags IS DISTINCT FROM IIF(:f = 0, NULL, ASCII_CHAR(:f));
END^

CREATE TRIGGER TAB_GrAnalyytika_Flags FOR TAB_GrAnalyytika ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 5 AS
BEGIN
  IF (DELETING OR UPDATING) THEN EXECUTE PROCEDURE SYS_GrItemFlags(OLD.GrItem);
  IF (INSERTING OR (UPDATING AND NEW.GrItem <> OLD.GrItem)) THEN EXECUTE PROCEDURE SYS_GrItemFlags(NEW.GrItem);
END^

CREATE TRIGGER TAB_GrExtData_Flags FOR TAB_GrExtData ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 5 AS
BEGIN
  IF (DELETING OR UPDATING) THEN EXECUTE PROCEDURE SYS_GrItemFlags(OLD.GrItem);
  IF (INSERTING OR (UPDATING AND NEW.GrItem <> OLD.GrItem)) THEN EXECUTE PROCEDURE SYS_GrItemFlags(NEW.GrItem);
END^

SET TERM ; ^

-- The rules read and write on behalf of any user who may change schedules.
GRANT SELECT ON SYS_Params TO PROCEDURE SYS_KontrolliLukus;
GRANT SELECT ON SYS_Params TO PROCEDURE GetLukusKuu;
GRANT SELECT, INSERT, UPDATE ON SYS_Params TO PROCEDURE SetLukusKuu;
GRANT SELECT ON TAB_GrAnalyytika TO PROCEDURE SYS_GrItemFlags;
GRANT SELECT ON TAB_GrExtData TO PROCEDURE SYS_GrItemFlags;
GRANT SELECT, UPDATE ON TAB_Graafik TO PROCEDURE SYS_GrItemFlags;
GRANT EXECUTE ON PROCEDURE SYS_GrItemFlags TO TRIGGER TAB_GrAnalyytika_Flags;
GRANT EXECUTE ON PROCEDURE SYS_GrItemFlags TO TRIGGER TAB_GrExtData_Flags;

EXECUTE PROCEDURE SYS_GrantAdministrator;
