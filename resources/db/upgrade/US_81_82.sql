--log:Andmebaasi uuendamine: 81 -> 82
--log:Graafikuid saab muuta ainult rolli lubatud päevade piires ka väljaspool programmi
-- The days-back limit of the live schedule kept by the database, as in
-- resources/db/0230_schedule_days_back.sql. After the upgrade the program writes the users'
-- views again, with the personal data their roles hide as NULL.
CREATE OR ALTER EXCEPTION EXP_PaevadTagasi 'Sinu roll ei luba nii vanu graafikuid muuta';

SET TERM ^ ;

-- The first day (a day number) the connected user may change schedule items of; NULL when
-- he has no limit.
CREATE OR ALTER FUNCTION SYS_GrEsimenePaev RETURNS INTEGER AS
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
CREATE OR ALTER PROCEDURE SYS_KontrolliPaevad (Kuupaev INTEGER, Esimene INTEGER) AS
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
CREATE OR ALTER PROCEDURE SYS_KontrolliItemiPaevad (GrItem INTEGER) AS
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

ALTER TRIGGER TAB_Graafik_Reeglid AS
  DECLARE Algus BIGINT;
  DECLARE Lopp BIGINT;
  DECLARE Liik INTEGER;
  DECLARE Isik INTEGER;
  DECLARE Teine INTEGER;
  DECLARE Nimi VARCHAR(210);
  DECLARE Puudumine INTEGER;
  DECLARE Esimene INTEGER;
  DECLARE Tana INTEGER;
  DECLARE Kattuvus BOOLEAN;
BEGIN
  IF (UPDATING) THEN
    IF (NEW.UID = OLD.UID AND NEW.Parent IS NOT DISTINCT FROM OLD.Parent
        AND NEW.Tooliik IS NOT DISTINCT FROM OLD.Tooliik AND NEW.Tasuliik IS NOT DISTINCT FROM OLD.Tasuliik
        AND NEW.Allyksus IS NOT DISTINCT FROM OLD.Allyksus AND NEW.AlgMinut IS NOT DISTINCT FROM OLD.AlgMinut
        AND NEW.Kestus IS NOT DISTINCT FROM OLD.Kestus AND NEW.Tooleping IS NOT DISTINCT FROM OLD.Tooleping
        AND NEW.Kuupaev IS NOT DISTINCT FROM OLD.Kuupaev) THEN
      EXIT;
  IF (UPDATING OR DELETING) THEN EXECUTE PROCEDURE SYS_KontrolliLukus(OLD.Kuupaev);
  IF (NOT DELETING) THEN EXECUTE PROCEDURE SYS_KontrolliLukus(NEW.Kuupaev);

  -- an item without a parent, with a day, a contract and a time takes the overlap rules
  -- below; its contract's person is read once, for them and for the absences the days back
  -- let pass (which are such items)
  Kattuvus = NOT DELETING AND NEW.Parent IS NULL AND NEW.Kuupaev IS NOT NULL AND NEW.Tooleping IS NOT NULL
             AND COALESCE(NEW.AlgMinut, -1) >= 0 AND COALESCE(NEW.Kestus, 0) > 0;
  Isik = NULL;
  IF (Kattuvus) THEN SELECT L.Isik FROM TAB_Tooleping L WHERE L.UID = NEW.Tooleping INTO :Isik;

  -- the role's days back (the header of 0230_schedule_days_back.sql says what stays open). A
  -- limit keeps the first day before today, so only a day before today asks for the limit.
  Tana = DATEDIFF(DAY FROM DATE '1899-12-30' TO CURRENT_DATE);
  Esimene = NULL;
  IF ((NOT INSERTING AND OLD.Kuupaev < Tana) OR (NOT DELETING AND NEW.Kuupaev < Tana)) THEN
    Esimene = SYS_GrEsimenePaev();
  IF (Esimene IS NOT NULL) THEN
  BEGIN
    IF (DELETING) THEN
    BEGIN
      IF (OLD.Kuupaev >= Esimene) THEN EXIT;
      IF (OLD.Tooleping IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TAB_Tooleping L WHERE L.UID = OLD.Tooleping)) THEN
        EXIT;
      IF (OLD.Parent IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TAB_Graafik P WHERE P.UID = OLD.Parent)) THEN EXIT;
      Isik = NULL;
      SELECT L.Isik FROM TAB_Tooleping L WHERE L.UID = OLD.Tooleping INTO :Isik;
      IF (OLD.Parent IS NULL AND EXISTS (SELECT 1 FROM TAB_Tooliik T WHERE T.UID = OLD.Tooliik AND T.Liik IN (1, 2))
          AND NOT EXISTS (SELECT 1 FROM TAB_Puhkused P WHERE P.Isik = :Isik AND P.Liik = OLD.Tooliik
                            AND OLD.Kuupaev BETWEEN P.Alates AND P.Kuni)
          AND NOT EXISTS (SELECT 1 FROM TAB_Haigusleht H WHERE H.Isik = :Isik AND H.Liik = OLD.Tooliik
                            AND OLD.Kuupaev BETWEEN H.Alates AND H.Kuni)) THEN
        EXIT;
      EXECUTE PROCEDURE SYS_KontrolliPaevad(OLD.Kuupaev, :Esimene);
    END
    ELSE
    BEGIN
      IF (UPDATING) THEN EXECUTE PROCEDURE SYS_KontrolliPaevad(OLD.Kuupaev, :Esimene);
      IF (NEW.Kuupaev < Esimene) THEN
        IF (NOT (INSERTING AND NEW.Parent IS NULL AND NEW.AlgMinut = 0 AND NEW.Kestus = 1440 AND NEW.Allyksus IS NULL
                 AND EXISTS (SELECT 1 FROM TAB_Tooliik T WHERE T.UID = NEW.Tooliik AND T.Liik IN (1, 2)
                               AND T.Tasuliik IS NOT DISTINCT FROM NEW.Tasuliik)
                 AND (EXISTS (SELECT 1 FROM TAB_Puhkused P WHERE P.Isik = :Isik AND P.Liik = NEW.Tooliik
                                AND NEW.Kuupaev BETWEEN P.Alates AND P.Kuni)
                      OR EXISTS (SELECT 1 FROM TAB_Haigusleht H WHERE H.Isik = :Isik AND H.Liik = NEW.Tooliik
                                   AND NEW.Kuupaev BETWEEN H.Alates AND H.Kuni)))) THEN
          EXECUTE PROCEDURE SYS_KontrolliPaevad(NEW.Kuupaev, :Esimene);
    END
  END
  IF (NOT Kattuvus) THEN EXIT;

  Algus = CAST(NEW.Kuupaev AS BIGINT) * 1440 + NEW.AlgMinut;
  Lopp = Algus + NEW.Kestus;
  Liik = NULL;
  SELECT T.Liik FROM TAB_Tooliik T WHERE T.UID = NEW.Tooliik INTO :Liik;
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

CREATE OR ALTER TRIGGER TAB_GrAnalyytika_Paevad FOR TAB_GrAnalyytika ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 6 AS
BEGIN
  IF (UPDATING) THEN
    IF (NEW.GrItem = OLD.GrItem AND NEW.AnalKood = OLD.AnalKood) THEN EXIT;
  IF (NOT INSERTING) THEN EXECUTE PROCEDURE SYS_KontrolliItemiPaevad(OLD.GrItem);
  IF (NOT DELETING AND (INSERTING OR NEW.GrItem <> OLD.GrItem)) THEN
    EXECUTE PROCEDURE SYS_KontrolliItemiPaevad(NEW.GrItem);
END^

CREATE OR ALTER TRIGGER TAB_GrExtData_Paevad FOR TAB_GrExtData ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 6 AS
BEGIN
  IF (NOT INSERTING) THEN EXECUTE PROCEDURE SYS_KontrolliItemiPaevad(OLD.GrItem);
  IF (NOT DELETING AND (INSERTING OR NEW.GrItem <> OLD.GrItem)) THEN
    EXECUTE PROCEDURE SYS_KontrolliItemiPaevad(NEW.GrItem);
END^

SET TERM ; ^

-- The administrator's role grants only what it owns: the objects made here (a database that
-- has them already keeps its grants).
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE what VARCHAR(200);
  DECLARE obj VARCHAR(63);
BEGIN
  FOR SELECT w, o FROM (
        SELECT 'USAGE ON EXCEPTION EXP_PaevadTagasi' AS w, 'EXP_PAEVADTAGASI' AS o FROM RDB$DATABASE
        UNION ALL SELECT 'EXECUTE ON FUNCTION SYS_GrEsimenePaev', 'SYS_GRESIMENEPAEV' FROM RDB$DATABASE
        UNION ALL SELECT 'EXECUTE ON PROCEDURE SYS_KontrolliPaevad', 'SYS_KONTROLLIPAEVAD' FROM RDB$DATABASE
        UNION ALL SELECT 'EXECUTE ON PROCEDURE SYS_KontrolliItemiPaevad', 'SYS_KONTROLLIITEMIPAEVAD' FROM RDB$DATABASE)
      INTO :what, :obj
  DO
    IF (NOT EXISTS (SELECT 1 FROM RDB$USER_PRIVILEGES p WHERE p.RDB$RELATION_NAME = :obj AND p.RDB$USER = 'PUBLIC')) THEN
      EXECUTE STATEMENT 'GRANT ' || what || ' TO PUBLIC';
END^
SET TERM ; ^
--log:Valmis!
