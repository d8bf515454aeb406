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
-- own bookkeeping and pass every rule.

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

CREATE TRIGGER TAB_Graafik_Reeglid FOR TAB_Graafik ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 5 AS
  DECLARE Algus BIGINT;
  DECLARE Lopp BIGINT;
  DECLARE Liik INTEGER;
  DECLARE Isik INTEGER;
  DECLARE Teine INTEGER;
  DECLARE Nimi VARCHAR(210);
  DECLARE Puudumine INTEGER;
BEGIN
  IF (UPDATING) THEN
    IF (NEW.UID = OLD.UID AND NEW.Parent IS NOT DISTINCT FROM OLD.Parent
        AND NEW.Tooliik IS NOT DISTINCT FROM OLD.Tooliik AND NEW.Tasuliik IS NOT DISTINCT FROM OLD.Tasuliik
        AND NEW.Allyksus IS NOT DISTINCT FROM OLD.Allyksus AND NEW.AlgMinut IS NOT DISTINCT FROM OLD.AlgMinut
        AND NEW.Kestus IS NOT DISTINCT FROM OLD.Kestus AND NEW.Tooleping IS NOT DISTINCT FROM OLD.Tooleping
        AND NEW.Kuupaev IS NOT DISTINCT FROM OLD.Kuupaev) THEN
      EXIT;
  IF (UPDATING OR DELETING) THEN EXECUTE PROCEDURE SYS_KontrolliLukus(OLD.Kuupaev);
  IF (DELETING) THEN EXIT;
  EXECUTE PROCEDURE SYS_KontrolliLukus(NEW.Kuupaev);

  IF (NEW.Parent IS NOT NULL OR NEW.Kuupaev IS NULL OR NEW.Tooleping IS NULL
      OR COALESCE(NEW.AlgMinut, -1) < 0 OR COALESCE(NEW.Kestus, 0) <= 0) THEN
    EXIT;
  Algus = CAST(NEW.Kuupaev AS BIGINT) * 1440 + NEW.AlgMinut;
  Lopp = Algus + NEW.Kestus;
  Liik = NULL;
  SELECT T.Liik FROM TAB_Tooliik T WHERE T.UID = NEW.Tooliik INTO :Liik;
  Isik = NULL;
  SELECT L.Isik FROM TAB_Tooleping L WHERE L.UID = NEW.Tooleping INTO :Isik;
  -- a whole-day item of an absence that the person's record covers: the same item in the
  -- person's other contracts belongs to the same absence
  Puudumine = 0;
  IF (COALESCE(:Liik, -1) IN (1, 2) AND NEW.AlgMinut = 0 AND NEW.Kestus = 1440) THEN
    IF (EXISTS (SELECT 1 FROM TAB_Puhkused P WHERE P.Isik = :Isik AND P.Liik = NEW.Tooliik
                  AND NEW.Kuupaev BETWEEN P.Alates AND P.Kuni)
        OR EXISTS (SELECT 1 FROM TAB_Haigusleht H WHERE H.Isik = :Isik AND H.Liik = NEW.Tooliik
                     AND NEW.Kuupaev BETWEEN H.Alates AND H.Kuni)) THEN
      Puudumine = 1;
  Teine = NULL;
  -- a shift lasts at most 2160 minutes, so only the neighbouring days can collide. The
  -- person's contracts (only NEW.Tooleping without a person) lead and each finds its days
  -- by IX_Graafik_Paev: the outer join keeps that order, which an inner join does not get
  -- without index statistics (it walks every shift by the Parent index instead).
  SELECT FIRST 1 G.UID
    FROM TAB_Tooleping L
      LEFT JOIN TAB_Graafik G ON G.Tooleping = L.UID AND G.Kuupaev BETWEEN NEW.Kuupaev - 2 AND NEW.Kuupaev + 2
      LEFT JOIN TAB_Tooliik T ON T.UID = G.Tooliik
    WHERE (L.UID = NEW.Tooleping OR L.Isik = :Isik)
      AND G.UID IS NOT NULL AND G.Parent IS NULL AND G.UID <> NEW.UID
      AND G.Kestus > 0 AND G.AlgMinut >= 0
      AND CAST(G.Kuupaev AS BIGINT) * 1440 + G.AlgMinut < :Lopp
      AND CAST(G.Kuupaev AS BIGINT) * 1440 + G.AlgMinut + G.Kestus > :Algus
      AND NOT ((COALESCE(:Liik, -1) = 6 AND COALESCE(T.Liik, -1) IN (0, 3, 7))
               OR (COALESCE(:Liik, -1) IN (0, 3, 7) AND COALESCE(T.Liik, -1) = 6))
      AND NOT (:Puudumine = 1 AND G.Tooleping <> NEW.Tooleping AND G.Tooliik = NEW.Tooliik
               AND G.Kuupaev = NEW.Kuupaev AND G.AlgMinut = 0 AND G.Kestus = 1440)
    ORDER BY G.Kuupaev, G.AlgMinut
    INTO :Teine;
  IF (Teine IS NOT NULL) THEN
  BEGIN
    Nimi = '';
    SELECT TRIM(COALESCE(I.Eesnimi, '') || ' ' || COALESCE(I.Perenimi, '')) FROM TAB_Isik I
      WHERE I.UID = :Isik INTO :Nimi;
    EXCEPTION EXP_PoleVaba '@1@' || COALESCE(Nimi, '') || '@' || NEW.Kuupaev || '@' || Teine || '@';
  END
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
GRANT EXECUTE ON PROCEDURE SYS_KontrolliLukus TO TRIGGER TAB_Graafik_Reeglid;
GRANT SELECT ON TAB_Graafik TO TRIGGER TAB_Graafik_Reeglid;
GRANT SELECT ON TAB_Tooliik TO TRIGGER TAB_Graafik_Reeglid;
GRANT SELECT ON TAB_Tooleping TO TRIGGER TAB_Graafik_Reeglid;
GRANT SELECT ON TAB_Isik TO TRIGGER TAB_Graafik_Reeglid;
GRANT SELECT ON TAB_Puhkused TO TRIGGER TAB_Graafik_Reeglid;
GRANT SELECT ON TAB_Haigusleht TO TRIGGER TAB_Graafik_Reeglid;

EXECUTE PROCEDURE SYS_GrantAdministrator;
