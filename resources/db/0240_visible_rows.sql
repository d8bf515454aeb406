-- What a user's views do not show, he may not write. For a connected user who is not the
-- administrator (SYS_IsAdministrator), a row that belongs to a person, contract or annex his
-- views "U<user id>_1", "_2" and "_3" (src/app/dm/userviews.cpp) do not show may not be
-- added, changed or deleted; a change checks the row where it was and where it goes:
--  * of a contract: schedule items (TAB_Graafik) with their analytics codes (TAB_GrAnalyytika)
--    and extra data (TAB_GrExtData); extra pay (TAB_Lisatasu) with its codes
--    (TAB_LisatasuAnalyytika); saved plans (TAB_GrSnapshot) with their items
--    (TAB_GrSSGraafik, of the plan and of the parent item) and the items' codes and extra data
--    (TAB_GrSSGrAnal, TAB_GrSSGrExtData); template continuation points (TAB_ToolepinguReziim);
--  * of a person: vacations (TAB_Puhkused), sick leaves (TAB_Haigusleht), vacation balances
--    (TAB_PuhkuseSaldo);
--  * of an annex: fixed norms (TAB_Normtunnid).
-- The refusal: EXP_PoleNahtav '<what> ei saa muuta: <tööleping|isik|lepingulisa> <UID> ei ole
-- kasutajale nähtav.' Persons, contracts and annexes themselves he writes only through his
-- views, whose triggers keep the same bounds. Reading stays as the role's rule sets give it:
-- schedule items of other contracts (which carry no names) can be read.
-- What the program's own operations write outside his views stays open:
--  * an absence's whole-day items in the contracts of a person he sees that his views do not
--    show (SalvestaPuudumine and KustutaPuudumine write them in each of the person's
--    contracts): such an item of start 0 and 1440 minutes, without a parent or subunit, of a
--    vacation or sick-leave work type (class 1 or 2) with that work type's pay type, may be
--    added while a record of the person and the work type covers the day; such an item
--    without a parent may be deleted once no record covers the day, and an activity inside it
--    goes with it;
--  * what goes with a person, contract or annex deleted through his views, and with an extra
--    pay or a plan (a cascade: the owner is gone already).
-- A person or contract he deletes takes with it only what his views show: a person whose
-- contracts and annexes, or a contract whose annexes, his views do not all show is not
-- deleted: EXP_PoleNahtav '<Isikut|Töölepingut> ei saa kustutada: <tööleping|lepingulisa>
-- <UID> ei ole kasutajale nähtav.', naming what he deleted and a row he does not see
-- (SYS_KontrolliKustub). What his views show of it is found before the row goes (a view over
-- a person or contract that is gone shows nothing of it).
--
-- The views are asked once per transaction and person, contract or annex: SYS_Nahtav, a
-- global temporary table of the transaction, keeps the rows found (Liik 1 person, 2 contract,
-- 3 annex, as the views' class ids; 4 extra pay and 5 plan of a contract found) and the rows
-- that go (a delete of a person, contract or annex, an extra pay or a plan, whatever its
-- reason, marks it for what goes with it); for a user who is not the administrator also why
-- a person or contract goes (Liik 6 a person deleted, 7 a contract deleted with its person,
-- 8 a contract deleted on its own), which a refusal names. Only the database's own code
-- writes it, and only the triggers mark what goes. The administrator's rows are kept too, so
-- that his writes cost the same lookups.
-- The checks of TAB_Graafik live in its rule trigger TAB_Graafik_Reeglid (with the overlap,
-- lock and days-back rules), which may read the contracts and absences; the other triggers and
-- the functions and procedures here read only what every role may read, what the rights of
-- the write itself give (TAB_Lisatasu), the user's own views and SYS_Nahtav, so the upgrade,
-- run by the administrator's role QOR_ROLE_1, needs no grant on another owner's table.

CREATE GLOBAL TEMPORARY TABLE SYS_Nahtav (
  Liik SMALLINT NOT NULL,
  Rida INTEGER NOT NULL,
  CONSTRAINT PK_Nahtav PRIMARY KEY (Liik, Rida)
) ON COMMIT DELETE ROWS;

CREATE EXCEPTION EXP_PoleNahtav 'Seda rida ei saa muuta: see ei ole kasutajale nähtav';

SET TERM ^ ;

-- True when the connected user may write the rows of person (Liik 1), contract (2) or annex
-- (3) Rida: he is the administrator, his view of that kind shows it, or it goes in this
-- transaction; what is found is kept for the transaction. NULL: nothing to check.
CREATE FUNCTION SYS_OnNahtav (Liik SMALLINT, Rida INTEGER) RETURNS BOOLEAN AS
  DECLARE Kasutaja INTEGER;
  DECLARE n INTEGER;
BEGIN
  IF (Rida IS NULL OR EXISTS (SELECT 1 FROM SYS_Nahtav N WHERE N.Liik = :Liik AND N.Rida = :Rida)) THEN RETURN TRUE;
  n = 0;
  IF (SYS_IsAdministrator()) THEN
    n = 1;
  ELSE
  BEGIN
    Kasutaja = NULL;
    SELECT FIRST 1 s.UID FROM VIEW_User_Self s INTO :Kasutaja;
    -- a missing view (a user without views) shows nothing
    IF (Kasutaja IS NOT NULL AND Liik IN (1, 2, 3)) THEN
    BEGIN
      EXECUTE STATEMENT ('SELECT IIF(EXISTS(SELECT 1 FROM U' || Kasutaja || '_' || Liik
                         || ' WHERE UID = ?), 1, 0) FROM RDB$DATABASE') (Rida) INTO :n;
      WHEN ANY DO n = 0;
    END
  END
  IF (n = 0) THEN RETURN FALSE;
  INSERT INTO SYS_Nahtav (Liik, Rida) VALUES (:Liik, :Rida);
  RETURN TRUE;
END^

-- Refuses a write of Mida (what is refused, e.g. 'Graafikut') of a row that goes to person,
-- contract or annex (Liik) Uus or leaves Vana (NULL: none, as NEW of a delete and OLD of
-- an insert) when SYS_OnNahtav does not let the rows of either be written.
CREATE PROCEDURE SYS_KontrolliNahtav (Liik SMALLINT, Uus INTEGER, Vana INTEGER, Mida VARCHAR(40)) AS
  DECLARE Rida INTEGER;
BEGIN
  IF (NOT SYS_OnNahtav(:Liik, :Uus)) THEN
    Rida = Uus;
  ELSE IF (Vana IS DISTINCT FROM Uus AND NOT SYS_OnNahtav(:Liik, :Vana)) THEN
    Rida = Vana;
  ELSE
    EXIT;
  EXCEPTION EXP_PoleNahtav Mida || ' ei saa muuta: ' || DECODE(Liik, 1, 'isik', 2, 'tööleping', 'lepingulisa') || ' '
    || Rida || ' ei ole kasutajale nähtav.';
END^

-- Refuses a write of the codes of extra pay Lisatasu when its contract may not be written;
-- an extra pay that is gone refuses nothing. The extra pay is read with the rights of the
-- write (which a role that may write the codes has): a statement of its own, so that the
-- codes going with a contract deleted by a role that may not read extra pay never ask it.
CREATE PROCEDURE SYS_KontrolliLisatasu (Lisatasu INTEGER) AS
  DECLARE Leping INTEGER;
BEGIN
  IF (Lisatasu IS NULL OR EXISTS (SELECT 1 FROM SYS_Nahtav N WHERE N.Liik = 4 AND N.Rida = :Lisatasu)) THEN EXIT;
  Leping = NULL;
  EXECUTE STATEMENT ('SELECT Tooleping FROM TAB_Lisatasu WHERE UID = ?') (Lisatasu) INTO :Leping;
  IF (Leping IS NULL) THEN EXIT;
  EXECUTE PROCEDURE SYS_KontrolliNahtav(2, :Leping, NULL, 'Lisatasu');
  INSERT INTO SYS_Nahtav (Liik, Rida) VALUES (4, :Lisatasu);
END^

-- Refuses a write of an item of plan Plaan when its contract may not be written; a plan that
-- is gone refuses nothing.
CREATE PROCEDURE SYS_KontrolliPlaan (Plaan INTEGER) AS
  DECLARE Leping INTEGER;
BEGIN
  IF (Plaan IS NULL OR EXISTS (SELECT 1 FROM SYS_Nahtav N WHERE N.Liik = 5 AND N.Rida = :Plaan)) THEN EXIT;
  Leping = NULL;
  SELECT Tooleping FROM TAB_GrSnapshot WHERE UID = :Plaan INTO :Leping;
  IF (Leping IS NULL) THEN EXIT;
  EXECUTE PROCEDURE SYS_KontrolliNahtav(2, :Leping, NULL, 'Planeeringut');
  INSERT INTO SYS_Nahtav (Liik, Rida) VALUES (5, :Plaan);
END^

-- Refuses a write of the codes or extra data of schedule item Uus (or of item Vana they
-- leave) when the item's contract may not be written; an item that is gone refuses nothing.
CREATE PROCEDURE SYS_KontrolliGrItem (Uus INTEGER, Vana INTEGER) AS
  DECLARE LUus INTEGER;
  DECLARE LVana INTEGER;
BEGIN
  LUus = NULL;
  LVana = NULL;
  SELECT Tooleping FROM TAB_Graafik WHERE UID = :Uus INTO :LUus;
  IF (Vana IS DISTINCT FROM Uus) THEN SELECT Tooleping FROM TAB_Graafik WHERE UID = :Vana INTO :LVana;
  EXECUTE PROCEDURE SYS_KontrolliNahtav(2, :LUus, :LVana, 'Graafikut');
END^

-- The same for a plan item: its plan.
CREATE PROCEDURE SYS_KontrolliSSItem (Uus INTEGER, Vana INTEGER) AS
  DECLARE PUus INTEGER;
  DECLARE PVana INTEGER;
BEGIN
  PUus = NULL;
  PVana = NULL;
  SELECT GrSShot FROM TAB_GrSSGraafik WHERE UID = :Uus INTO :PUus;
  IF (Vana IS DISTINCT FROM Uus) THEN SELECT GrSShot FROM TAB_GrSSGraafik WHERE UID = :Vana INTO :PVana;
  EXECUTE PROCEDURE SYS_KontrolliPlaan(:PUus);
  IF (PVana IS DISTINCT FROM PUus) THEN EXECUTE PROCEDURE SYS_KontrolliPlaan(:PVana);
END^

-- The first and last name of person Isik as the connected user's view of persons shows them
-- (empty when it does not show him; a name his role hides is NULL there): the overlap rule's
-- refusal names the person so.
CREATE FUNCTION SYS_NahtavNimi (Isik INTEGER) RETURNS VARCHAR(210) AS
  DECLARE Kasutaja INTEGER;
  DECLARE Nimi VARCHAR(210);
BEGIN
  Nimi = '';
  Kasutaja = NULL;
  SELECT FIRST 1 s.UID FROM VIEW_User_Self s INTO :Kasutaja;
  IF (Kasutaja IS NULL OR Isik IS NULL) THEN RETURN '';
  BEGIN
    EXECUTE STATEMENT ('SELECT FIRST 1 TRIM(COALESCE(Eesnimi, '''') || '' '' || COALESCE(Perenimi, '''')) FROM U'
                       || Kasutaja || '_1 WHERE UID = ?') (Isik) INTO :Nimi;
    WHEN ANY DO Nimi = '';
  END
  RETURN COALESCE(Nimi, '');
END^

-- A delete of person (Liik 1), contract (2) or annex (3) Rida by a user who is not the
-- administrator, Mida naming what he deleted ('Isikut', 'Töölepingut', 'Lepingulisa'): it is
-- refused unless SYS_OnNahtav lets the row's own rows be written. Answers what his views show
-- of the row's own (the contracts and annexes of a person, the annexes of a contract) as
-- (Liik, UID), for the trigger to keep found before the row goes: whatever else of them the
-- cascade meets is refused. A missing view shows nothing.
CREATE PROCEDURE SYS_KontrolliKustub (Liik SMALLINT, Rida INTEGER, Mida VARCHAR(40))
  RETURNS (NLiik SMALLINT, NRida INTEGER) AS
  DECLARE Kasutaja INTEGER;
BEGIN
  IF (NOT SYS_OnNahtav(:Liik, :Rida)) THEN
    EXCEPTION EXP_PoleNahtav TRIM(Mida) || ' ei saa kustutada: '
      || DECODE(Liik, 1, 'isik', 2, 'tööleping', 'lepingulisa') || ' ' || Rida || ' ei ole kasutajale nähtav.';
  IF (Liik = 3) THEN EXIT;
  Kasutaja = NULL;
  SELECT FIRST 1 s.UID FROM VIEW_User_Self s INTO :Kasutaja;
  IF (Kasutaja IS NULL) THEN EXIT;
  BEGIN
    IF (Liik = 1) THEN
    BEGIN
      NLiik = 2;
      FOR EXECUTE STATEMENT ('SELECT UID FROM U' || Kasutaja || '_2 WHERE Isik = ?') (Rida) INTO :NRida DO
        SUSPEND;
      NLiik = 3;
      FOR EXECUTE STATEMENT ('SELECT a.UID FROM U' || Kasutaja || '_3 a JOIN U' || Kasutaja
                             || '_2 c ON c.UID = a.Tooleping WHERE c.Isik = ?') (Rida) INTO :NRida DO
        SUSPEND;
    END
    ELSE
    BEGIN
      NLiik = 3;
      FOR EXECUTE STATEMENT ('SELECT UID FROM U' || Kasutaja || '_3 WHERE Tooleping = ?') (Rida) INTO :NRida DO
        SUSPEND;
    END
    WHEN ANY DO EXIT;
  END
END^

-- A person, contract or annex that is deleted marks itself for what goes with it; a user who
-- is not the administrator deletes it only with what his views show of it
-- (SYS_KontrolliKustub), and it marks why it goes.
CREATE TRIGGER TAB_Isik_Kustub FOR TAB_Isik ACTIVE BEFORE DELETE POSITION 6 AS
  DECLARE Liik SMALLINT;
  DECLARE Rida INTEGER;
BEGIN
  IF (NOT SYS_IsAdministrator()) THEN
  BEGIN
    FOR SELECT NLiik, NRida FROM SYS_KontrolliKustub(1, OLD.UID, 'Isikut') INTO :Liik, :Rida DO
      UPDATE OR INSERT INTO SYS_Nahtav (Liik, Rida) VALUES (:Liik, :Rida);
    UPDATE OR INSERT INTO SYS_Nahtav (Liik, Rida) VALUES (6, OLD.UID);
  END
  UPDATE OR INSERT INTO SYS_Nahtav (Liik, Rida) VALUES (1, OLD.UID);
END^

CREATE TRIGGER TAB_Tooleping_Kustub FOR TAB_Tooleping ACTIVE BEFORE DELETE POSITION 6 AS
  DECLARE Isikuga BOOLEAN;
  DECLARE Liik SMALLINT;
  DECLARE Rida INTEGER;
BEGIN
  IF (NOT SYS_IsAdministrator()) THEN
  BEGIN
    Isikuga = EXISTS (SELECT 1 FROM SYS_Nahtav N WHERE N.Liik = 6 AND N.Rida = OLD.Isik);
    FOR SELECT NLiik, NRida FROM SYS_KontrolliKustub(2, OLD.UID, IIF(:Isikuga, 'Isikut', 'Töölepingut'))
        INTO :Liik, :Rida DO
      UPDATE OR INSERT INTO SYS_Nahtav (Liik, Rida) VALUES (:Liik, :Rida);
    UPDATE OR INSERT INTO SYS_Nahtav (Liik, Rida) VALUES (IIF(:Isikuga, 7, 8), OLD.UID);
  END
  UPDATE OR INSERT INTO SYS_Nahtav (Liik, Rida) VALUES (2, OLD.UID);
END^

CREATE TRIGGER TAB_ToolepLisa_Kustub FOR TAB_ToolepLisa ACTIVE BEFORE DELETE POSITION 6 AS
  DECLARE Liik SMALLINT;
  DECLARE Rida INTEGER;
BEGIN
  -- an annex has no rows of its own to find: the procedure only checks it
  IF (NOT SYS_IsAdministrator()) THEN
    EXECUTE PROCEDURE SYS_KontrolliKustub(3, OLD.UID,
      CASE WHEN EXISTS (SELECT 1 FROM SYS_Nahtav N WHERE N.Liik = 7 AND N.Rida = OLD.Tooleping) THEN 'Isikut'
           WHEN EXISTS (SELECT 1 FROM SYS_Nahtav N WHERE N.Liik = 8 AND N.Rida = OLD.Tooleping) THEN 'Töölepingut'
           ELSE 'Lepingulisa' END)
      RETURNING_VALUES :Liik, :Rida;
  UPDATE OR INSERT INTO SYS_Nahtav (Liik, Rida) VALUES (3, OLD.UID);
END^

CREATE TRIGGER TAB_Graafik_Reeglid FOR TAB_Graafik ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 5 AS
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
  -- whether a vacation or sick-leave record of person Isik of work type Tooliik covers day
  -- Kuupaev
  DECLARE FUNCTION PuudumineKatab (Isik INTEGER, Tooliik INTEGER, Kuupaev INTEGER) RETURNS BOOLEAN AS
  BEGIN
    RETURN EXISTS (SELECT 1 FROM TAB_Puhkused P WHERE P.Isik = :Isik AND P.Liik = :Tooliik
                     AND :Kuupaev BETWEEN P.Alates AND P.Kuni)
        OR EXISTS (SELECT 1 FROM TAB_Haigusleht H WHERE H.Isik = :Isik AND H.Liik = :Tooliik
                     AND :Kuupaev BETWEEN H.Alates AND H.Kuni);
  END
BEGIN
  -- the user's views (the header of 0240_visible_rows.sql says what stays open), for every
  -- write: the contract the row goes to, then the one it leaves
  IF (NOT DELETING AND NEW.Tooleping IS NOT NULL
      AND NOT EXISTS (SELECT 1 FROM SYS_Nahtav N WHERE N.Liik = 2 AND N.Rida = NEW.Tooleping)) THEN
    IF (NOT SYS_OnNahtav(2, NEW.Tooleping)) THEN
    BEGIN
      Isik = NULL;
      SELECT L.Isik FROM TAB_Tooleping L WHERE L.UID = NEW.Tooleping INTO :Isik;
      IF (NOT (INSERTING AND NEW.Parent IS NULL AND NEW.AlgMinut = 0 AND NEW.Kestus = 1440 AND NEW.Allyksus IS NULL
               AND EXISTS (SELECT 1 FROM TAB_Tooliik T WHERE T.UID = NEW.Tooliik AND T.Liik IN (1, 2)
                             AND T.Tasuliik IS NOT DISTINCT FROM NEW.Tasuliik)
               AND PuudumineKatab(:Isik, NEW.Tooliik, NEW.Kuupaev)
               AND SYS_OnNahtav(1, :Isik))) THEN
        EXECUTE PROCEDURE SYS_KontrolliNahtav(2, NEW.Tooleping, NULL, 'Graafikut');
    END
  IF (NOT INSERTING AND OLD.Tooleping IS NOT NULL AND (DELETING OR OLD.Tooleping IS DISTINCT FROM NEW.Tooleping)
      AND NOT EXISTS (SELECT 1 FROM SYS_Nahtav N WHERE N.Liik = 2 AND N.Rida = OLD.Tooleping)) THEN
    IF (NOT SYS_OnNahtav(2, OLD.Tooleping)) THEN
    BEGIN
      Isik = NULL;
      SELECT L.Isik FROM TAB_Tooleping L WHERE L.UID = OLD.Tooleping INTO :Isik;
      IF (NOT (DELETING
               AND ((OLD.Parent IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TAB_Graafik P WHERE P.UID = OLD.Parent))
                    OR (OLD.Parent IS NULL
                        AND EXISTS (SELECT 1 FROM TAB_Tooliik T WHERE T.UID = OLD.Tooliik AND T.Liik IN (1, 2))
                        AND NOT PuudumineKatab(:Isik, OLD.Tooliik, OLD.Kuupaev)
                        AND SYS_OnNahtav(1, :Isik))))) THEN
        EXECUTE PROCEDURE SYS_KontrolliNahtav(2, NULL, OLD.Tooleping, 'Graafikut');
    END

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
          AND NOT PuudumineKatab(:Isik, OLD.Tooliik, OLD.Kuupaev)) THEN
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
                 AND PuudumineKatab(:Isik, NEW.Tooliik, NEW.Kuupaev))) THEN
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
    IF (PuudumineKatab(:Isik, NEW.Tooliik, NEW.Kuupaev)) THEN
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
    -- the person's name as the user's role shows it (the administrator sees every name)
    Nimi = '';
    IF (SYS_IsAdministrator()) THEN
      SELECT TRIM(COALESCE(I.Eesnimi, '') || ' ' || COALESCE(I.Perenimi, '')) FROM TAB_Isik I
        WHERE I.UID = :Isik INTO :Nimi;
    ELSE
      Nimi = SYS_NahtavNimi(:Isik);
    EXCEPTION EXP_PoleVaba '@1@' || COALESCE(Nimi, '') || '@' || NEW.Kuupaev || '@' || Teine || '@';
  END
END^

-- The codes and extra data of a schedule item follow the item's contract.
CREATE TRIGGER TAB_GrAnalyytika_Nahtav FOR TAB_GrAnalyytika ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 7 AS
BEGIN
  IF (UPDATING) THEN
    IF (NEW.GrItem = OLD.GrItem AND NEW.AnalKood = OLD.AnalKood) THEN EXIT;
  EXECUTE PROCEDURE SYS_KontrolliGrItem(NEW.GrItem, OLD.GrItem);
END^

CREATE TRIGGER TAB_GrExtData_Nahtav FOR TAB_GrExtData ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 7 AS
BEGIN
  EXECUTE PROCEDURE SYS_KontrolliGrItem(NEW.GrItem, OLD.GrItem);
END^

-- Extra pay follows its contract, its codes the extra pay.
CREATE TRIGGER TAB_Lisatasu_Nahtav FOR TAB_Lisatasu ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 6 AS
BEGIN
  EXECUTE PROCEDURE SYS_KontrolliNahtav(2, NEW.Tooleping, OLD.Tooleping, 'Lisatasu');
  UPDATE OR INSERT INTO SYS_Nahtav (Liik, Rida) VALUES (4, COALESCE(NEW.UID, OLD.UID));
END^

CREATE TRIGGER TAB_LisatasuAnalyytika_Nahtav FOR TAB_LisatasuAnalyytika
  ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 6 AS
BEGIN
  IF (UPDATING) THEN
    IF (NEW.Lisatasu = OLD.Lisatasu AND NEW.AnalKood = OLD.AnalKood) THEN EXIT;
  EXECUTE PROCEDURE SYS_KontrolliLisatasu(NEW.Lisatasu);
  IF (OLD.Lisatasu IS DISTINCT FROM NEW.Lisatasu) THEN EXECUTE PROCEDURE SYS_KontrolliLisatasu(OLD.Lisatasu);
END^

-- A plan follows its contract (checked before TAB_GrSnapshot_Olek keeps the stored one), its
-- items the plan and the plan of their parent item, the items' codes and extra data the item.
CREATE TRIGGER TAB_GrSnapshot_Nahtav FOR TAB_GrSnapshot ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 4 AS
BEGIN
  EXECUTE PROCEDURE SYS_KontrolliNahtav(2, NEW.Tooleping, OLD.Tooleping, 'Planeeringut');
  UPDATE OR INSERT INTO SYS_Nahtav (Liik, Rida) VALUES (5, COALESCE(NEW.UID, OLD.UID));
END^

CREATE TRIGGER TAB_GrSSGraafik_Nahtav FOR TAB_GrSSGraafik ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 6 AS
BEGIN
  IF (NEW.GrSShot IS NOT NULL AND NOT EXISTS (SELECT 1 FROM SYS_Nahtav N WHERE N.Liik = 5 AND N.Rida = NEW.GrSShot)) THEN
    EXECUTE PROCEDURE SYS_KontrolliPlaan(NEW.GrSShot);
  IF (OLD.GrSShot IS DISTINCT FROM NEW.GrSShot AND OLD.GrSShot IS NOT NULL
      AND NOT EXISTS (SELECT 1 FROM SYS_Nahtav N WHERE N.Liik = 5 AND N.Rida = OLD.GrSShot)) THEN
    EXECUTE PROCEDURE SYS_KontrolliPlaan(OLD.GrSShot);
  IF (NEW.Parent IS DISTINCT FROM OLD.Parent AND NEW.Parent IS NOT NULL) THEN
    EXECUTE PROCEDURE SYS_KontrolliSSItem(NEW.Parent, NULL);
END^

CREATE TRIGGER TAB_GrSSGrAnal_Nahtav FOR TAB_GrSSGrAnal ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 6 AS
BEGIN
  IF (UPDATING) THEN
    IF (NEW.GrItem = OLD.GrItem AND NEW.AnalKood = OLD.AnalKood) THEN EXIT;
  EXECUTE PROCEDURE SYS_KontrolliSSItem(NEW.GrItem, OLD.GrItem);
END^

CREATE TRIGGER TAB_GrSSGrExtData_Nahtav FOR TAB_GrSSGrExtData ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 6 AS
BEGIN
  EXECUTE PROCEDURE SYS_KontrolliSSItem(NEW.GrItem, OLD.GrItem);
END^

-- A template's continuation point follows its contract; vacations, sick leaves and vacation
-- balances their person; fixed norms their annex.
CREATE TRIGGER TAB_ToolepinguReziim_Nahtav FOR TAB_ToolepinguReziim
  ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 6 AS
BEGIN
  EXECUTE PROCEDURE SYS_KontrolliNahtav(2, NEW.Tooleping, OLD.Tooleping, 'Töölepingu reziimi');
END^

CREATE TRIGGER TAB_Puhkused_Nahtav FOR TAB_Puhkused ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 6 AS
BEGIN
  EXECUTE PROCEDURE SYS_KontrolliNahtav(1, NEW.Isik, OLD.Isik, 'Puhkust');
END^

CREATE TRIGGER TAB_Haigusleht_Nahtav FOR TAB_Haigusleht ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 6 AS
BEGIN
  EXECUTE PROCEDURE SYS_KontrolliNahtav(1, NEW.Isik, OLD.Isik, 'Haiguslehte');
END^

CREATE TRIGGER TAB_PuhkuseSaldo_Nahtav FOR TAB_PuhkuseSaldo ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 6 AS
BEGIN
  EXECUTE PROCEDURE SYS_KontrolliNahtav(1, NEW.Isik, OLD.Isik, 'Puhkuse saldot');
END^

CREATE TRIGGER TAB_Normtunnid_Nahtav FOR TAB_Normtunnid ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 6 AS
BEGIN
  EXECUTE PROCEDURE SYS_KontrolliNahtav(3, NEW.LepLisa, OLD.LepLisa, 'Normtunde');
END^

SET TERM ; ^

GRANT USAGE ON EXCEPTION EXP_PoleNahtav TO PUBLIC;
GRANT EXECUTE ON FUNCTION SYS_OnNahtav TO PUBLIC;
GRANT EXECUTE ON FUNCTION SYS_NahtavNimi TO PUBLIC;
GRANT EXECUTE ON PROCEDURE SYS_KontrolliNahtav TO PUBLIC;
GRANT EXECUTE ON PROCEDURE SYS_KontrolliLisatasu TO PUBLIC;
GRANT EXECUTE ON PROCEDURE SYS_KontrolliPlaan TO PUBLIC;
GRANT EXECUTE ON PROCEDURE SYS_KontrolliGrItem TO PUBLIC;
GRANT EXECUTE ON PROCEDURE SYS_KontrolliSSItem TO PUBLIC;
GRANT EXECUTE ON PROCEDURE SYS_KontrolliKustub TO PUBLIC;
GRANT EXECUTE ON PROCEDURE SYS_KontrolliLukus TO TRIGGER TAB_Graafik_Reeglid;
GRANT SELECT ON TAB_Graafik TO TRIGGER TAB_Graafik_Reeglid;
GRANT SELECT ON TAB_Tooliik TO TRIGGER TAB_Graafik_Reeglid;
GRANT SELECT ON TAB_Tooleping TO TRIGGER TAB_Graafik_Reeglid;
GRANT SELECT ON TAB_Isik TO TRIGGER TAB_Graafik_Reeglid;
GRANT SELECT ON TAB_Puhkused TO TRIGGER TAB_Graafik_Reeglid;
GRANT SELECT ON TAB_Haigusleht TO TRIGGER TAB_Graafik_Reeglid;

EXECUTE PROCEDURE SYS_GrantAdministrator;
