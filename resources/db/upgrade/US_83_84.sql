--log:Andmebaasi uuendamine: 83 -> 84
--log:Kasutaja kustutab isiku või töölepingu ainult siis, kui tema vaated näitavad kõiki selle töölepinguid ja lisasid
-- A person or contract deleted by a user who is not the administrator takes with it only what
-- his views show, as in resources/db/0240_visible_rows.sql: a person whose contracts and
-- annexes, or a contract whose annexes, his views do not all show is not deleted. The
-- procedure made here writes nothing itself, so it needs no grant on the table of another
-- owner; the triggers altered here keep theirs.
-- A step stopped half-way runs again whole: every object is made or altered over what is there.
SET TERM ^ ;

-- A delete of person (Liik 1), contract (2) or annex (3) Rida by a user who is not the
-- administrator, Mida naming what he deleted ('Isikut', 'Töölepingut', 'Lepingulisa'): it is
-- refused unless SYS_OnNahtav lets the row's own rows be written. Answers what his views show
-- of the row's own (the contracts and annexes of a person, the annexes of a contract) as
-- (Liik, UID), for the trigger to keep found before the row goes: whatever else of them the
-- cascade meets is refused. A missing view shows nothing.
CREATE OR ALTER PROCEDURE SYS_KontrolliKustub (Liik SMALLINT, Rida INTEGER, Mida VARCHAR(40))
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
CREATE OR ALTER TRIGGER TAB_Isik_Kustub FOR TAB_Isik ACTIVE BEFORE DELETE POSITION 6 AS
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

CREATE OR ALTER TRIGGER TAB_Tooleping_Kustub FOR TAB_Tooleping ACTIVE BEFORE DELETE POSITION 6 AS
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

CREATE OR ALTER TRIGGER TAB_ToolepLisa_Kustub FOR TAB_ToolepLisa ACTIVE BEFORE DELETE POSITION 6 AS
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

SET TERM ; ^

-- The administrator's role grants only what it owns: the procedure made here (a database
-- that has it already keeps its grant), once it is there.
COMMIT WORK;
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$USER_PRIVILEGES p WHERE p.RDB$RELATION_NAME = 'SYS_KONTROLLIKUSTUB'
                    AND p.RDB$USER = 'PUBLIC')) THEN
    EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE SYS_KontrolliKustub TO PUBLIC';
END^
SET TERM ; ^
--log:Valmis!
