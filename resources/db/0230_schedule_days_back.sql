-- How many days back a user may change the live schedule, kept by the database as the
-- program keeps it (a role's GED, "editable days back"; 0: no limit): for a connected user
-- who is not the administrator (SYS_IsAdministrator) and whose program role sets a limit,
-- a schedule item (TAB_Graafik) dated before today minus the limit, and its analytics codes
-- (TAB_GrAnalyytika) and extra data (TAB_GrExtData), may not be added, changed or deleted:
-- EXP_PaevadTagasi 'Sinu roll ei luba muuta graafikuid enne kuupäeva <dd.mm.yyyy>.' with the
-- first day he may change. Today is the server's CURRENT_DATE; the first day itself may be
-- changed. Several program roles of one user: the smallest limit holds.
-- What the program's own operations write on older days stays open:
--  * an absence's whole-day items (SalvestaPuudumine, KustutaPuudumine: vacations and sick
--    leaves take no days-back limit): an item of start 0 and 1440 minutes, without a parent
--    or subunit, of a vacation or sick-leave work type (class 1 or 2) with that work type's
--    pay type, may be added while a record of the contract's person and the work type covers
--    the day; such an item without a parent (any start and length) may be deleted once no
--    record covers the day;
--  * items that go with their contract (a contract or person deleted by a user who manages
--    staff) or with their shift, and the codes and extra data that go with their item (a
--    cascade: that row is gone already).
-- Updates that change only Flags are the database's own bookkeeping and pass.
-- The rule of the items is part of TAB_Graafik_Reeglid, the trigger of the live schedule's
-- overlap and lock rules (0100_schedule_rules.sql), made in 0240_visible_rows.sql with the
-- rule of the user's views; it reads the contracts and absences the user himself may not
-- read. The functions and procedures here read only what every role may read (SYS_Role,
-- TAB_Graafik), so the upgrade, run by the administrator's role QOR_ROLE_1, alters that
-- trigger and needs no grant on another owner's table.

CREATE EXCEPTION EXP_PaevadTagasi 'Sinu roll ei luba nii vanu graafikuid muuta';

SET TERM ^ ;

-- The first day (a day number) the connected user may change schedule items of; NULL when
-- he has no limit.
CREATE FUNCTION SYS_GrEsimenePaev RETURNS INTEGER AS
  DECLARE Paevi INTEGER;
BEGIN
  IF (SYS_IsAdministrator()) THEN RETURN NULL;
  Paevi = NULL;
  SELECT MIN(r.GED) FROM SYS_Role r JOIN RDB$USER_PRIVILEGES p ON p.RDB$RELATION_NAME = r.SysName
    WHERE p.RDB$USER = CURRENT_USER AND p.RDB$USER_TYPE = 8 AND p.RDB$PRIVILEGE = 'M' AND r.GED > 0
    INTO :Paevi;
  IF (Paevi IS NULL) THEN RETURN NULL;
  RETURN DATEDIFF(DAY FROM DATE '1899-12-30' TO CURRENT_DATE) - Paevi;
END^

-- Refuses day Kuupaev when it is before Esimene (NULL: nothing refused).
CREATE PROCEDURE SYS_KontrolliPaevad (Kuupaev INTEGER, Esimene INTEGER) AS
  DECLARE d DATE;
BEGIN
  IF (Kuupaev IS NULL OR Esimene IS NULL OR Kuupaev >= Esimene) THEN EXIT;
  d = DATEADD(Esimene DAY TO DATE '1899-12-30');
  EXCEPTION EXP_PaevadTagasi 'Sinu roll ei luba muuta graafikuid enne kuupäeva '
    || LPAD(EXTRACT(DAY FROM d), 2, '0') || '.' || LPAD(EXTRACT(MONTH FROM d), 2, '0') || '.'
    || LPAD(EXTRACT(YEAR FROM d), 4, '0') || '.';
END^

-- Refuses a change of the codes or extra data of item GrItem when the connected user may
-- not change the item's day; an item that is gone (its rows go with it) refuses nothing.
CREATE PROCEDURE SYS_KontrolliItemiPaevad (GrItem INTEGER) AS
  DECLARE Esimene INTEGER;
  DECLARE Kuupaev INTEGER;
BEGIN
  Kuupaev = NULL;
  SELECT Kuupaev FROM TAB_Graafik WHERE UID = :GrItem INTO :Kuupaev;
  -- a limit keeps the first day before today: a day from today on asks for none
  IF (Kuupaev IS NULL OR Kuupaev >= DATEDIFF(DAY FROM DATE '1899-12-30' TO CURRENT_DATE)) THEN EXIT;
  Esimene = SYS_GrEsimenePaev();
  EXECUTE PROCEDURE SYS_KontrolliPaevad(:Kuupaev, :Esimene);
END^

CREATE TRIGGER TAB_GrAnalyytika_Paevad FOR TAB_GrAnalyytika ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 6 AS
BEGIN
  IF (UPDATING) THEN
    IF (NEW.GrItem = OLD.GrItem AND NEW.AnalKood = OLD.AnalKood) THEN EXIT;
  IF (NOT INSERTING) THEN EXECUTE PROCEDURE SYS_KontrolliItemiPaevad(OLD.GrItem);
  IF (NOT DELETING AND (INSERTING OR NEW.GrItem <> OLD.GrItem)) THEN
    EXECUTE PROCEDURE SYS_KontrolliItemiPaevad(NEW.GrItem);
END^

CREATE TRIGGER TAB_GrExtData_Paevad FOR TAB_GrExtData ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 6 AS
BEGIN
  IF (NOT INSERTING) THEN EXECUTE PROCEDURE SYS_KontrolliItemiPaevad(OLD.GrItem);
  IF (NOT DELETING AND (INSERTING OR NEW.GrItem <> OLD.GrItem)) THEN
    EXECUTE PROCEDURE SYS_KontrolliItemiPaevad(NEW.GrItem);
END^

SET TERM ; ^

GRANT USAGE ON EXCEPTION EXP_PaevadTagasi TO PUBLIC;
GRANT EXECUTE ON FUNCTION SYS_GrEsimenePaev TO PUBLIC;
GRANT EXECUTE ON PROCEDURE SYS_KontrolliPaevad TO PUBLIC;
GRANT EXECUTE ON PROCEDURE SYS_KontrolliItemiPaevad TO PUBLIC;

EXECUTE PROCEDURE SYS_GrantAdministrator;
