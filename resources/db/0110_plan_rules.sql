-- Rules the database keeps for saved month plans (TAB_GrSnapshot and its items).
--
-- A plan row is one plan name's month of one contract. Its state (Olek):
--   0 confirmed: the plan keeps no items of its own; its month is that of the next later
--     plan of the month in state 1, or the live schedule when there is none;
--   1 changed: confirmed, and the live schedule changed since; the plan keeps its items;
--   2 stand-alone: saved by the program with items of its own; it never changes state.
-- Plans of a month are ordered by Loodud (then UID). The moves between states:
--  * a change of a live schedule item or of its analytics codes turns the month's newest
--    plan among those in states 0 and 1, when it is in state 0, into state 1;
--  * a plan leaving state 0 receives a copy of the items of the next later plan in state 1,
--    or of the live schedule when there is none (unless it was handed items already);
--  * a plan leaving state 1 (or deleted in state 1) hands its items to the next earlier plan
--    of states 0 and 1 when that one is in state 0, which then is in state 1: moved, or
--    copied when the plan goes to state 2; a plan going back to state 0 keeps no items;
--  * a plan in state 2 refuses any other state: EXP_PlaaniOlek.
-- An update keeps a plan's Loodud, year, month and contract.
-- Flags of a plan item follows its analytics and extra-data rows as in the live schedule.
--
-- Procedures called by the program:
--  GetGrSnapshotOlek (plan name, contract, year, month): Kinnitatud 'T' when the plan is in
--    state 0 or 1, Salvestatud 'T' when it keeps items of its own (state 1 or 2).
--  SetGrSnapshotOlek (plan name, contract, year, month, 'T' | 'F'): 'T' stores the contract's
--    month anew as that plan, confirmed (state 0, now); 'F' removes a confirmed plan. A
--    stand-alone plan refuses 'T' and is left alone by 'F'.
--  ListSnapshotItems (plan name, year, month, annex): the items that make up the plan's month
--    for the annex's part of the month, parents before their descendants.
--  KustutaGraafik (year, month, contract, Graafik, Plaan, Puudumised, Lisatasud): deletes
--    parts of a contract's month (below).
-- Days are the program's day numbers. Shifts (rows without a parent) are picked with
-- "Parent + 0 IS NULL": the Parent index would match every shift and lead the plan instead
-- of the day indexes. A shift reaches at most two days past its own day
-- (0136_item_trees.sql), so a month's shifts are read from two days before it: the day
-- index then reads the month, not the contract's whole history.

CREATE EXCEPTION EXP_PlaaniOlek 'Eraldi salvestatud planeeringu olekut ei saa muuta';
GRANT USAGE ON EXCEPTION EXP_PlaaniOlek TO PUBLIC;

CREATE INDEX IX_GrSnapshot_Kuu ON TAB_GrSnapshot (Tooleping, Aasta, Kuu);
CREATE INDEX IX_GrSSGraafik_Plaan ON TAB_GrSSGraafik (GrSShot, Kuupaev);

SET TERM ^ ;

-- The first and the last day of a month.
CREATE PROCEDURE SYS_KuuPaevad (Aasta INTEGER, Kuu INTEGER) RETURNS (Alates INTEGER, Kuni INTEGER) AS
  DECLARE d DATE;
BEGIN
  d = DATEADD((Aasta - 2000) * 12 + Kuu - 1 MONTH TO DATE '2000-01-01');
  Alates = DATEDIFF(DAY FROM DATE '1899-12-30' TO d);
  Kuni = DATEDIFF(DAY FROM DATE '1899-12-30' TO DATEADD(1 MONTH TO d)) - 1;
END^

-- Sets Flags of a plan item from its analytics and extra-data rows.
CREATE PROCEDURE SYS_GrSSItemFlags (GrItem INTEGER) AS
  DECLARE f INTEGER;
  DECLARE e INTEGER;
BEGIN
  f = 0;
  IF (EXISTS (SELECT 1 FROM TAB_GrSSGrAnal A WHERE A.GrItem = :GrItem)) THEN f = 2;
  e = NULL;
  SELECT 8 + IIF(E.BkColor IS NOT NULL AND E.BkColor <> 536870911, 4, 0)
           + IIF(E.Markused IS NOT NULL AND CHAR_LENGTH(E.Markused) > 0, 16, 0)
    FROM TAB_GrSSGrExtData E WHERE E.GrItem = :GrItem INTO :e;
  IF (e IS NOT NULL) THEN f = BIN_OR(f, e);
  UPDATE TAB_GrSSGraafik SET Flags = IIF(:f = 0, NULL, ASCII_CHAR(:f))
    WHERE UID = :GrItem AND Flags IS DISTINCT FROM IIF(:f = 0, NULL, ASCII_CHAR(:f));
END^

CREATE TRIGGER TAB_GrSSGrAnal_Flags FOR TAB_GrSSGrAnal ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 5 AS
BEGIN
  IF (DELETING OR UPDATING) THEN EXECUTE PROCEDURE SYS_GrSSItemFlags(OLD.GrItem);
  IF (INSERTING OR (UPDATING AND NEW.GrItem <> OLD.GrItem)) THEN EXECUTE PROCEDURE SYS_GrSSItemFlags(NEW.GrItem);
END^

CREATE TRIGGER TAB_GrSSGrExtData_Flags FOR TAB_GrSSGrExtData ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 5 AS
BEGIN
  IF (DELETING OR UPDATING) THEN EXECUTE PROCEDURE SYS_GrSSItemFlags(OLD.GrItem);
  IF (INSERTING OR (UPDATING AND NEW.GrItem <> OLD.GrItem)) THEN EXECUTE PROCEDURE SYS_GrSSItemFlags(NEW.GrItem);
END^

-- Copies a live item with its codes, extra data and descendants into plan GrSShot.
CREATE PROCEDURE SYS_PlaanKopeeriGrItem (GrSShot INTEGER, Vana INTEGER, Parent INTEGER) AS BEGIN END^
ALTER PROCEDURE SYS_PlaanKopeeriGrItem (GrSShot INTEGER, Vana INTEGER, Parent INTEGER) AS
  DECLARE Uus INTEGER;
  DECLARE Laps INTEGER;
  DECLARE Tooliik INTEGER;
  DECLARE Tasuliik INTEGER;
  DECLARE Allyksus INTEGER;
  DECLARE AlgMinut INTEGER;
  DECLARE Kestus INTEGER;
  DECLARE Kuupaev INTEGER;
BEGIN
  SELECT Tooliik, Tasuliik, Allyksus, AlgMinut, Kestus, Kuupaev FROM TAB_Graafik WHERE UID = :Vana
    INTO :Tooliik, :Tasuliik, :Allyksus, :AlgMinut, :Kestus, :Kuupaev;
  INSERT INTO TAB_GrSSGraafik (Parent, Tooliik, Tasuliik, Allyksus, AlgMinut, Kestus, Kuupaev, GrSShot)
    VALUES (:Parent, :Tooliik, :Tasuliik, :Allyksus, :AlgMinut, :Kestus, :Kuupaev, :GrSShot) RETURNING UID INTO :Uus;
  INSERT INTO TAB_GrSSGrAnal (GrItem, AnalKood) SELECT :Uus, AnalKood FROM TAB_GrAnalyytika WHERE GrItem = :Vana;
  INSERT INTO TAB_GrSSGrExtData (GrItem, BkColor, ImgIdx, Markused)
    SELECT :Uus, BkColor, ImgIdx, Markused FROM TAB_GrExtData WHERE GrItem = :Vana;
  FOR SELECT UID FROM TAB_Graafik WHERE Parent = :Vana ORDER BY AlgMinut, UID INTO :Laps DO
    EXECUTE PROCEDURE SYS_PlaanKopeeriGrItem(:GrSShot, :Laps, :Uus);
END^

-- Copies a plan item with its codes, extra data and descendants into plan GrSShot.
CREATE PROCEDURE SYS_PlaanKopeeriSSItem (GrSShot INTEGER, Vana INTEGER, Parent INTEGER) AS BEGIN END^
ALTER PROCEDURE SYS_PlaanKopeeriSSItem (GrSShot INTEGER, Vana INTEGER, Parent INTEGER) AS
  DECLARE Uus INTEGER;
  DECLARE Laps INTEGER;
  DECLARE Tooliik INTEGER;
  DECLARE Tasuliik INTEGER;
  DECLARE Allyksus INTEGER;
  DECLARE AlgMinut INTEGER;
  DECLARE Kestus INTEGER;
  DECLARE Kuupaev INTEGER;
BEGIN
  SELECT Tooliik, Tasuliik, Allyksus, AlgMinut, Kestus, Kuupaev FROM TAB_GrSSGraafik WHERE UID = :Vana
    INTO :Tooliik, :Tasuliik, :Allyksus, :AlgMinut, :Kestus, :Kuupaev;
  INSERT INTO TAB_GrSSGraafik (Parent, Tooliik, Tasuliik, Allyksus, AlgMinut, Kestus, Kuupaev, GrSShot)
    VALUES (:Parent, :Tooliik, :Tasuliik, :Allyksus, :AlgMinut, :Kestus, :Kuupaev, :GrSShot) RETURNING UID INTO :Uus;
  INSERT INTO TAB_GrSSGrAnal (GrItem, AnalKood) SELECT :Uus, AnalKood FROM TAB_GrSSGrAnal WHERE GrItem = :Vana;
  INSERT INTO TAB_GrSSGrExtData (GrItem, BkColor, ImgIdx, Markused)
    SELECT :Uus, BkColor, ImgIdx, Markused FROM TAB_GrSSGrExtData WHERE GrItem = :Vana;
  FOR SELECT UID FROM TAB_GrSSGraafik WHERE Parent = :Vana ORDER BY AlgMinut, UID INTO :Laps DO
    EXECUTE PROCEDURE SYS_PlaanKopeeriSSItem(:GrSShot, :Laps, :Uus);
END^

-- The next later plan of the month in state 1 after plan Plaan (NULL: none).
CREATE PROCEDURE SYS_PlaanJargmine (Plaan INTEGER) RETURNS (Jargmine INTEGER) AS
  DECLARE Tooleping INTEGER;
  DECLARE Aasta INTEGER;
  DECLARE Kuu INTEGER;
  DECLARE Loodud TIMESTAMP;
BEGIN
  Jargmine = NULL;
  SELECT Tooleping, Aasta, Kuu, Loodud FROM TAB_GrSnapshot WHERE UID = :Plaan
    INTO :Tooleping, :Aasta, :Kuu, :Loodud;
  SELECT FIRST 1 S.UID FROM TAB_GrSnapshot S
    WHERE S.Tooleping = :Tooleping AND S.Aasta = :Aasta AND S.Kuu = :Kuu AND S.Olek = 1 AND S.UID <> :Plaan
      AND (S.Loodud > :Loodud OR (S.Loodud = :Loodud AND S.UID > :Plaan))
    ORDER BY S.Loodud, S.UID
    INTO :Jargmine;
END^

-- Gives a plan leaving state 0 its own items: those of the next later plan in state 1, or
-- the contract's live month.
CREATE PROCEDURE SYS_PlaanVotaOmaks (Plaan INTEGER) AS
  DECLARE Tooleping INTEGER;
  DECLARE Aasta INTEGER;
  DECLARE Kuu INTEGER;
  DECLARE Alates INTEGER;
  DECLARE Kuni INTEGER;
  DECLARE Allikas INTEGER;
  DECLARE Item INTEGER;
BEGIN
  IF (EXISTS (SELECT 1 FROM TAB_GrSSGraafik WHERE GrSShot = :Plaan)) THEN EXIT;
  SELECT Tooleping, Aasta, Kuu FROM TAB_GrSnapshot WHERE UID = :Plaan INTO :Tooleping, :Aasta, :Kuu;
  EXECUTE PROCEDURE SYS_PlaanJargmine(:Plaan) RETURNING_VALUES :Allikas;
  IF (Allikas IS NOT NULL) THEN
    FOR SELECT UID FROM TAB_GrSSGraafik WHERE GrSShot = :Allikas AND Parent + 0 IS NULL ORDER BY Kuupaev, AlgMinut, UID
      INTO :Item DO
      EXECUTE PROCEDURE SYS_PlaanKopeeriSSItem(:Plaan, :Item, NULL);
  ELSE
  BEGIN
    EXECUTE PROCEDURE SYS_KuuPaevad(:Aasta, :Kuu) RETURNING_VALUES :Alates, :Kuni;
    FOR SELECT UID FROM TAB_Graafik
      WHERE Tooleping = :Tooleping AND Parent + 0 IS NULL AND Kuupaev BETWEEN :Alates AND :Kuni
      ORDER BY Kuupaev, AlgMinut, UID
      INTO :Item DO
      EXECUTE PROCEDURE SYS_PlaanKopeeriGrItem(:Plaan, :Item, NULL);
  END
END^

-- Hands the items of a plan leaving state 1 to the next earlier plan of states 0 and 1 when
-- that one is in state 0 (Kopeeri 'T': copied, else moved); a plan without such a
-- neighbour loses them unless they are copied.
CREATE PROCEDURE SYS_PlaanAnnaEdasi (Plaan INTEGER, Kopeeri CHAR(1)) AS
  DECLARE Tooleping INTEGER;
  DECLARE Aasta INTEGER;
  DECLARE Kuu INTEGER;
  DECLARE Loodud TIMESTAMP;
  DECLARE Eelmine INTEGER;
  DECLARE EelmOlek INTEGER;
  DECLARE Item INTEGER;
BEGIN
  SELECT Tooleping, Aasta, Kuu, Loodud FROM TAB_GrSnapshot WHERE UID = :Plaan
    INTO :Tooleping, :Aasta, :Kuu, :Loodud;
  Eelmine = NULL;
  SELECT FIRST 1 S.UID, S.Olek FROM TAB_GrSnapshot S
    WHERE S.Tooleping = :Tooleping AND S.Aasta = :Aasta AND S.Kuu = :Kuu AND S.Olek IN (0, 1) AND S.UID <> :Plaan
      AND (S.Loodud < :Loodud OR (S.Loodud = :Loodud AND S.UID < :Plaan))
    ORDER BY S.Loodud DESC, S.UID DESC
    INTO :Eelmine, :EelmOlek;
  IF (Eelmine IS NOT NULL AND EelmOlek = 0) THEN
  BEGIN
    IF (Kopeeri = 'T') THEN
      FOR SELECT UID FROM TAB_GrSSGraafik WHERE GrSShot = :Plaan AND Parent + 0 IS NULL ORDER BY Kuupaev, AlgMinut, UID
        INTO :Item DO
        EXECUTE PROCEDURE SYS_PlaanKopeeriSSItem(:Eelmine, :Item, NULL);
    ELSE
      UPDATE TAB_GrSSGraafik SET GrSShot = :Eelmine WHERE GrSShot = :Plaan;
    -- it holds its items now, so it takes no copy when it leaves state 0
    UPDATE TAB_GrSnapshot SET Olek = 1 WHERE UID = :Eelmine;
  END
  IF (Kopeeri <> 'T') THEN DELETE FROM TAB_GrSSGraafik WHERE GrSShot = :Plaan;
END^

CREATE TRIGGER TAB_GrSnapshot_Olek FOR TAB_GrSnapshot ACTIVE BEFORE UPDATE POSITION 5 AS
BEGIN
  NEW.Loodud = COALESCE(OLD.Loodud, NEW.Loodud);
  NEW.Aasta = OLD.Aasta;
  NEW.Kuu = OLD.Kuu;
  NEW.Tooleping = OLD.Tooleping;
  IF (OLD.Olek IS NOT DISTINCT FROM NEW.Olek) THEN EXIT;
  IF (OLD.Olek = 2) THEN EXCEPTION EXP_PlaaniOlek;
  IF (OLD.Olek = 0) THEN EXECUTE PROCEDURE SYS_PlaanVotaOmaks(OLD.UID);
  IF (OLD.Olek = 1) THEN EXECUTE PROCEDURE SYS_PlaanAnnaEdasi(OLD.UID, IIF(NEW.Olek = 2, 'T', 'F'));
END^

CREATE TRIGGER TAB_GrSnapshot_Kustuta FOR TAB_GrSnapshot ACTIVE BEFORE DELETE POSITION 5 AS
BEGIN
  IF (OLD.Olek = 1) THEN EXECUTE PROCEDURE SYS_PlaanAnnaEdasi(OLD.UID, 'F');
END^

-- The live month of a contract changes on day Kuupaev: the month's newest plan of states 0
-- and 1, when it is in state 0, takes the month as it was and is in state 1.
CREATE PROCEDURE SYS_PlaanGraafikMuutub (Tooleping INTEGER, Kuupaev INTEGER) AS
  DECLARE d DATE;
  DECLARE Plaan INTEGER;
  DECLARE Olek INTEGER;
BEGIN
  IF (Tooleping IS NULL OR Kuupaev IS NULL) THEN EXIT;
  d = DATE '1899-12-30' + Kuupaev;
  Plaan = NULL;
  SELECT FIRST 1 S.UID, S.Olek FROM TAB_GrSnapshot S
    WHERE S.Tooleping = :Tooleping AND S.Aasta = EXTRACT(YEAR FROM :d) AND S.Kuu = EXTRACT(MONTH FROM :d)
      AND S.Olek IN (0, 1)
    ORDER BY S.Loodud DESC, S.UID DESC
    INTO :Plaan, :Olek;
  IF (Plaan IS NOT NULL AND Olek = 0) THEN UPDATE TAB_GrSnapshot SET Olek = 1 WHERE UID = :Plaan;
END^

CREATE TRIGGER TAB_Graafik_Plaan FOR TAB_Graafik ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  IF (UPDATING) THEN
    IF (NEW.UID = OLD.UID AND NEW.Parent IS NOT DISTINCT FROM OLD.Parent
        AND NEW.Tooliik IS NOT DISTINCT FROM OLD.Tooliik AND NEW.Tasuliik IS NOT DISTINCT FROM OLD.Tasuliik
        AND NEW.Allyksus IS NOT DISTINCT FROM OLD.Allyksus AND NEW.AlgMinut IS NOT DISTINCT FROM OLD.AlgMinut
        AND NEW.Kestus IS NOT DISTINCT FROM OLD.Kestus AND NEW.Tooleping IS NOT DISTINCT FROM OLD.Tooleping
        AND NEW.Kuupaev IS NOT DISTINCT FROM OLD.Kuupaev) THEN
      EXIT;
  IF (UPDATING OR DELETING) THEN EXECUTE PROCEDURE SYS_PlaanGraafikMuutub(OLD.Tooleping, OLD.Kuupaev);
  IF (INSERTING OR UPDATING) THEN EXECUTE PROCEDURE SYS_PlaanGraafikMuutub(NEW.Tooleping, NEW.Kuupaev);
END^

CREATE TRIGGER TAB_GrAnalyytika_Plaan FOR TAB_GrAnalyytika ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10 AS
  DECLARE Tooleping INTEGER;
  DECLARE Kuupaev INTEGER;
BEGIN
  IF (UPDATING) THEN
    IF (NEW.GrItem = OLD.GrItem AND NEW.AnalKood = OLD.AnalKood) THEN EXIT;
  IF (UPDATING OR DELETING) THEN
  BEGIN
    Tooleping = NULL;
    SELECT Tooleping, Kuupaev FROM TAB_Graafik WHERE UID = OLD.GrItem INTO :Tooleping, :Kuupaev;
    EXECUTE PROCEDURE SYS_PlaanGraafikMuutub(:Tooleping, :Kuupaev);
  END
  IF (INSERTING OR (UPDATING AND NEW.GrItem <> OLD.GrItem)) THEN
  BEGIN
    Tooleping = NULL;
    SELECT Tooleping, Kuupaev FROM TAB_Graafik WHERE UID = NEW.GrItem INTO :Tooleping, :Kuupaev;
    EXECUTE PROCEDURE SYS_PlaanGraafikMuutub(:Tooleping, :Kuupaev);
  END
END^

CREATE PROCEDURE GetGrSnapshotOlek (Plaan INTEGER, Tooleping INTEGER, Aasta INTEGER, Kuu INTEGER)
  RETURNS (Kinnitatud CHAR(1), Salvestatud CHAR(1)) AS
  DECLARE Olek INTEGER;
BEGIN
  Olek = NULL;
  SELECT Olek FROM TAB_GrSnapshot WHERE Name = :Plaan AND Tooleping = :Tooleping AND Aasta = :Aasta AND Kuu = :Kuu
    INTO :Olek;
  Kinnitatud = IIF(Olek IN (0, 1), 'T', 'F');
  Salvestatud = IIF(Olek IN (1, 2), 'T', 'F');
  SUSPEND;
END^

CREATE PROCEDURE SetGrSnapshotOlek (Plaan INTEGER, Tooleping INTEGER, Aasta INTEGER, Kuu INTEGER, Olek CHAR(1)) AS
  DECLARE Rida INTEGER;
  DECLARE Praegu INTEGER;
BEGIN
  Rida = NULL;
  SELECT UID, Olek FROM TAB_GrSnapshot WHERE Name = :Plaan AND Tooleping = :Tooleping AND Aasta = :Aasta AND Kuu = :Kuu
    INTO :Rida, :Praegu;
  IF (Rida IS NOT NULL AND Praegu = 2) THEN
  BEGIN
    IF (Olek = 'T') THEN EXCEPTION EXP_PlaaniOlek;
    EXIT;
  END
  IF (Rida IS NOT NULL) THEN DELETE FROM TAB_GrSnapshot WHERE UID = :Rida;
  IF (Olek = 'T') THEN
    INSERT INTO TAB_GrSnapshot (Name, Aasta, Kuu, Tooleping, Olek, Loodud)
      VALUES (:Plaan, :Aasta, :Kuu, :Tooleping, 0, CURRENT_TIMESTAMP);
END^

-- The plan row of a plan name's month of a contract (NULL: none) and the plan whose items
-- make up its month: the plan itself, or for a confirmed plan without items the next later
-- plan in state 1; NULL there means the live month.
CREATE PROCEDURE SYS_PlaanAllikas (SSName INTEGER, Tooleping INTEGER, Aasta INTEGER, Kuu INTEGER)
  RETURNS (Plaan INTEGER, Allikas INTEGER) AS
  DECLARE Olek INTEGER;
BEGIN
  Plaan = NULL;
  Allikas = NULL;
  SELECT UID, Olek FROM TAB_GrSnapshot WHERE Name = :SSName AND Tooleping = :Tooleping AND Aasta = :Aasta AND Kuu = :Kuu
    INTO :Plaan, :Olek;
  IF (Plaan IS NULL) THEN EXIT;
  Allikas = Plaan;
  IF (Olek = 0) THEN EXECUTE PROCEDURE SYS_PlaanJargmine(:Plaan) RETURNING_VALUES :Allikas;
END^

CREATE PROCEDURE ListSnapshotItems (SSName INTEGER, Year_ INTEGER, Month_ INTEGER, LepLisa INTEGER)
  RETURNS (UID INTEGER, Parent INTEGER, Kuupaev INTEGER, Tooliik INTEGER, Tasuliik INTEGER, Allyksus INTEGER,
           AlgMinut INTEGER, Kestus INTEGER, Flags CHAR(1)) AS
  DECLARE Tooleping INTEGER;
  DECLARE LAlates INTEGER;
  DECLARE LKuni INTEGER;
  DECLARE BOM INTEGER;
  DECLARE EOM INTEGER;
  DECLARE Plaan INTEGER;
  DECLARE Allikas INTEGER;
  DECLARE AlgH NUMERIC(18, 4);
BEGIN
  SELECT Tooleping, Alates, Kuni FROM TAB_ToolepLisa WHERE UID = :LepLisa INTO :Tooleping, :LAlates, :LKuni;
  IF (Tooleping IS NULL) THEN EXIT;
  EXECUTE PROCEDURE SYS_KuuPaevad(:Year_, :Month_) RETURNING_VALUES :BOM, :EOM;
  IF (LAlates IS NOT NULL AND LAlates > BOM) THEN BOM = LAlates;
  IF (LKuni IS NOT NULL AND LKuni < EOM) THEN EOM = LKuni;
  EXECUTE PROCEDURE SYS_PlaanAllikas(:SSName, :Tooleping, :Year_, :Month_) RETURNING_VALUES :Plaan, :Allikas;
  IF (Plaan IS NULL) THEN EXIT;
  IF (Allikas IS NULL) THEN
    FOR WITH RECURSIVE T AS (
          SELECT G.UID, G.Parent, G.Kuupaev, G.Tooliik, G.Tasuliik, G.Allyksus, G.AlgMinut, G.Kestus, G.Flags,
                 G.Kuupaev + (G.AlgMinut / 1440.0000) AS AlgH
            FROM TAB_Graafik G
            WHERE G.Parent + 0 IS NULL AND G.Tooleping = :Tooleping AND G.Kuupaev BETWEEN :BOM - 2 AND :EOM
              AND (G.Kuupaev + ((G.AlgMinut + G.Kestus) / 1440)) >= :BOM
          UNION ALL
          SELECT C.UID, C.Parent, C.Kuupaev, C.Tooliik, C.Tasuliik, C.Allyksus, C.AlgMinut, C.Kestus, C.Flags,
                 T.AlgH + (C.AlgMinut / 1440.0000)
            FROM T JOIN TAB_Graafik C ON C.Parent = T.UID)
        SELECT UID, Parent, Kuupaev, Tooliik, Tasuliik, Allyksus, AlgMinut, Kestus, Flags, AlgH FROM T
        ORDER BY Kuupaev, AlgH, Kestus DESC, Parent NULLS FIRST
      INTO :UID, :Parent, :Kuupaev, :Tooliik, :Tasuliik, :Allyksus, :AlgMinut, :Kestus, :Flags, :AlgH DO
      SUSPEND;
  ELSE
    FOR WITH RECURSIVE T AS (
          SELECT G.UID, G.Parent, G.Kuupaev, G.Tooliik, G.Tasuliik, G.Allyksus, G.AlgMinut, G.Kestus, G.Flags,
                 G.Kuupaev + (G.AlgMinut / 1440.0000) AS AlgH
            FROM TAB_GrSSGraafik G
            WHERE G.Parent + 0 IS NULL AND G.GrSShot = :Allikas
              AND (G.Kuupaev + ((G.AlgMinut + G.Kestus) / 1440)) >= :BOM AND G.Kuupaev <= :EOM
          UNION ALL
          SELECT C.UID, C.Parent, C.Kuupaev, C.Tooliik, C.Tasuliik, C.Allyksus, C.AlgMinut, C.Kestus, C.Flags,
                 T.AlgH + (C.AlgMinut / 1440.0000)
            FROM T JOIN TAB_GrSSGraafik C ON C.Parent = T.UID)
        SELECT UID, Parent, Kuupaev, Tooliik, Tasuliik, Allyksus, AlgMinut, Kestus, Flags, AlgH FROM T
        ORDER BY Kuupaev, AlgH, Kestus DESC, Parent NULLS FIRST
      INTO :UID, :Parent, :Kuupaev, :Tooliik, :Tasuliik, :Allyksus, :AlgMinut, :Kestus, :Flags, :AlgH DO
      SUSPEND;
END^

-- Deletes parts of a contract's month ('T' selects a part):
--  Graafik: the shifts of the month whose work type is not a vacation, sick leave or absence
--    (classes 1, 2, 8), with everything inside them;
--  Puudumised: the person's vacations and sick leaves that begin in the month, then the
--    month's shifts of classes 1, 2 and 8 that no remaining record of their work type covers;
--  Plaan: removes the confirmation of the state plan (plan name 1) of the month;
--  Lisatasud: the contract's extra pay of the month.
CREATE PROCEDURE KustutaGraafik (Aasta INTEGER, Kuu INTEGER, Tooleping INTEGER, Graafik CHAR(1), Plaan CHAR(1),
                                 Puudumised CHAR(1), Lisatasud CHAR(1)) AS
  DECLARE Alates INTEGER;
  DECLARE Kuni INTEGER;
  DECLARE Isik INTEGER;
BEGIN
  EXECUTE PROCEDURE SYS_KuuPaevad(:Aasta, :Kuu) RETURNING_VALUES :Alates, :Kuni;
  IF (Graafik = 'T') THEN
    DELETE FROM TAB_Graafik G
      WHERE G.Parent + 0 IS NULL AND G.Tooleping = :Tooleping AND G.Kuupaev BETWEEN :Alates AND :Kuni
        AND COALESCE((SELECT T.Liik FROM TAB_Tooliik T WHERE T.UID = G.Tooliik), 0) NOT IN (1, 2, 8);
  IF (Puudumised = 'T') THEN
  BEGIN
    Isik = NULL;
    SELECT Isik FROM TAB_Tooleping WHERE UID = :Tooleping INTO :Isik;
    DELETE FROM TAB_Puhkused WHERE Isik = :Isik AND Alates BETWEEN :Alates AND :Kuni;
    DELETE FROM TAB_Haigusleht WHERE Isik = :Isik AND Alates BETWEEN :Alates AND :Kuni;
    DELETE FROM TAB_Graafik G
      WHERE G.Parent + 0 IS NULL AND G.Tooleping = :Tooleping AND G.Kuupaev BETWEEN :Alates AND :Kuni
        AND (SELECT T.Liik FROM TAB_Tooliik T WHERE T.UID = G.Tooliik) IN (1, 2, 8)
        AND NOT EXISTS (SELECT 1 FROM TAB_Puhkused P WHERE P.Isik = :Isik AND P.Liik = G.Tooliik
                          AND G.Kuupaev BETWEEN P.Alates AND COALESCE(P.Kuni, G.Kuupaev))
        AND NOT EXISTS (SELECT 1 FROM TAB_Haigusleht H WHERE H.Isik = :Isik AND H.Liik = G.Tooliik
                          AND G.Kuupaev BETWEEN H.Alates AND COALESCE(H.Kuni, G.Kuupaev));
  END
  IF (Plaan = 'T') THEN EXECUTE PROCEDURE SetGrSnapshotOlek(1, :Tooleping, :Aasta, :Kuu, 'F');
  IF (Lisatasud = 'T') THEN
    DELETE FROM TAB_Lisatasu WHERE Tooleping = :Tooleping AND Kuupaev BETWEEN :Alates AND :Kuni;
END^

SET TERM ; ^

-- The rules read and write on behalf of any user who may change schedules or plans.
GRANT SELECT ON TAB_GrSSGrAnal TO PROCEDURE SYS_GrSSItemFlags;
GRANT SELECT ON TAB_GrSSGrExtData TO PROCEDURE SYS_GrSSItemFlags;
GRANT SELECT, UPDATE ON TAB_GrSSGraafik TO PROCEDURE SYS_GrSSItemFlags;
GRANT EXECUTE ON PROCEDURE SYS_GrSSItemFlags TO TRIGGER TAB_GrSSGrAnal_Flags;
GRANT EXECUTE ON PROCEDURE SYS_GrSSItemFlags TO TRIGGER TAB_GrSSGrExtData_Flags;
GRANT SELECT ON TAB_Graafik TO PROCEDURE SYS_PlaanKopeeriGrItem;
GRANT SELECT ON TAB_GrAnalyytika TO PROCEDURE SYS_PlaanKopeeriGrItem;
GRANT SELECT ON TAB_GrExtData TO PROCEDURE SYS_PlaanKopeeriGrItem;
GRANT INSERT ON TAB_GrSSGraafik TO PROCEDURE SYS_PlaanKopeeriGrItem;
GRANT INSERT ON TAB_GrSSGrAnal TO PROCEDURE SYS_PlaanKopeeriGrItem;
GRANT INSERT ON TAB_GrSSGrExtData TO PROCEDURE SYS_PlaanKopeeriGrItem;
GRANT EXECUTE ON PROCEDURE SYS_PlaanKopeeriGrItem TO PROCEDURE SYS_PlaanKopeeriGrItem;
GRANT SELECT, INSERT ON TAB_GrSSGraafik TO PROCEDURE SYS_PlaanKopeeriSSItem;
GRANT SELECT, INSERT ON TAB_GrSSGrAnal TO PROCEDURE SYS_PlaanKopeeriSSItem;
GRANT SELECT, INSERT ON TAB_GrSSGrExtData TO PROCEDURE SYS_PlaanKopeeriSSItem;
GRANT EXECUTE ON PROCEDURE SYS_PlaanKopeeriSSItem TO PROCEDURE SYS_PlaanKopeeriSSItem;
GRANT SELECT ON TAB_GrSnapshot TO PROCEDURE SYS_PlaanJargmine;
GRANT SELECT ON TAB_GrSnapshot TO PROCEDURE SYS_PlaanVotaOmaks;
GRANT SELECT ON TAB_GrSSGraafik TO PROCEDURE SYS_PlaanVotaOmaks;
GRANT SELECT ON TAB_Graafik TO PROCEDURE SYS_PlaanVotaOmaks;
GRANT EXECUTE ON PROCEDURE SYS_PlaanJargmine TO PROCEDURE SYS_PlaanVotaOmaks;
GRANT EXECUTE ON PROCEDURE SYS_KuuPaevad TO PROCEDURE SYS_PlaanVotaOmaks;
GRANT EXECUTE ON PROCEDURE SYS_PlaanKopeeriGrItem TO PROCEDURE SYS_PlaanVotaOmaks;
GRANT EXECUTE ON PROCEDURE SYS_PlaanKopeeriSSItem TO PROCEDURE SYS_PlaanVotaOmaks;
GRANT SELECT, UPDATE ON TAB_GrSnapshot TO PROCEDURE SYS_PlaanAnnaEdasi;
GRANT SELECT, UPDATE, DELETE ON TAB_GrSSGraafik TO PROCEDURE SYS_PlaanAnnaEdasi;
GRANT EXECUTE ON PROCEDURE SYS_PlaanKopeeriSSItem TO PROCEDURE SYS_PlaanAnnaEdasi;
GRANT EXECUTE ON PROCEDURE SYS_PlaanVotaOmaks TO TRIGGER TAB_GrSnapshot_Olek;
GRANT EXECUTE ON PROCEDURE SYS_PlaanAnnaEdasi TO TRIGGER TAB_GrSnapshot_Olek;
GRANT EXECUTE ON PROCEDURE SYS_PlaanAnnaEdasi TO TRIGGER TAB_GrSnapshot_Kustuta;
GRANT SELECT, UPDATE ON TAB_GrSnapshot TO PROCEDURE SYS_PlaanGraafikMuutub;
GRANT EXECUTE ON PROCEDURE SYS_PlaanGraafikMuutub TO TRIGGER TAB_Graafik_Plaan;
GRANT EXECUTE ON PROCEDURE SYS_PlaanGraafikMuutub TO TRIGGER TAB_GrAnalyytika_Plaan;
GRANT SELECT ON TAB_Graafik TO TRIGGER TAB_GrAnalyytika_Plaan;
GRANT SELECT ON TAB_GrSnapshot TO PROCEDURE GetGrSnapshotOlek;
GRANT SELECT, INSERT, DELETE ON TAB_GrSnapshot TO PROCEDURE SetGrSnapshotOlek;
GRANT SELECT ON TAB_ToolepLisa TO PROCEDURE ListSnapshotItems;
GRANT SELECT ON TAB_GrSnapshot TO PROCEDURE SYS_PlaanAllikas;
GRANT EXECUTE ON PROCEDURE SYS_PlaanJargmine TO PROCEDURE SYS_PlaanAllikas;
GRANT EXECUTE ON PROCEDURE SYS_PlaanAllikas TO PROCEDURE ListSnapshotItems;
GRANT SELECT ON TAB_Graafik TO PROCEDURE ListSnapshotItems;
GRANT SELECT ON TAB_GrSSGraafik TO PROCEDURE ListSnapshotItems;
GRANT EXECUTE ON PROCEDURE SYS_KuuPaevad TO PROCEDURE ListSnapshotItems;
GRANT SELECT, DELETE ON TAB_Graafik TO PROCEDURE KustutaGraafik;
GRANT SELECT ON TAB_Tooliik TO PROCEDURE KustutaGraafik;
GRANT SELECT ON TAB_Tooleping TO PROCEDURE KustutaGraafik;
GRANT SELECT, DELETE ON TAB_Puhkused TO PROCEDURE KustutaGraafik;
GRANT SELECT, DELETE ON TAB_Haigusleht TO PROCEDURE KustutaGraafik;
GRANT SELECT, DELETE ON TAB_Lisatasu TO PROCEDURE KustutaGraafik;
GRANT EXECUTE ON PROCEDURE SYS_KuuPaevad TO PROCEDURE KustutaGraafik;
GRANT EXECUTE ON PROCEDURE SetGrSnapshotOlek TO PROCEDURE KustutaGraafik;

EXECUTE PROCEDURE SYS_GrantAdministrator;
