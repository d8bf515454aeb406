-- The rights of roles other than the administrator's. A role is granted the rule sets of
-- SYS_RRR that its rights call for (set 0 always; see docs/database.md for the table).
-- Persons, contracts and annexes are in no rule set: a user who is not the administrator
-- reads and writes them only through the views "U<user id>_<class id>" the program
-- generates for that user.

-- What the database's own code needs, granted to that code. A trigger, procedure or
-- function runs with the rights granted to it together with the connected user's, and a
-- view reads its tables with the rights granted to the view: a user whose role reaches a
-- table only through a view, or only through the triggers of another table, still sees
-- the rules of the structure carried out. Every module and view gets what it uses
-- (RDB$DEPENDENCIES); run again by SYS_GrantAdministrator after a script adds objects.

CREATE EXCEPTION EXP_KasutajaOigus 'Kasutaja andmeid saab muuta ainult administraator';
GRANT USAGE ON EXCEPTION EXP_KasutajaOigus TO PUBLIC;
-- Raised by the triggers of the per-user views when a write would reach a row the user
-- may not see (each raise gives its own text).
CREATE EXCEPTION EXP_VaateOigus 'Seda rida ei saa kasutaja vaate kaudu muuta';
GRANT USAGE ON EXCEPTION EXP_VaateOigus TO PUBLIC;

SET TERM ^ ;

CREATE PROCEDURE SYS_GrantModules AS
  DECLARE module VARCHAR(63);
  DECLARE moduleType SMALLINT;
  DECLARE obj VARCHAR(63);
  DECLARE objType SMALLINT;
  DECLARE what VARCHAR(200);
BEGIN
  FOR SELECT DISTINCT TRIM(d.RDB$DEPENDENT_NAME), d.RDB$DEPENDENT_TYPE, TRIM(d.RDB$DEPENDED_ON_NAME),
             d.RDB$DEPENDED_ON_TYPE
      FROM RDB$DEPENDENCIES d
      WHERE d.RDB$DEPENDENT_TYPE IN (1, 2, 5, 15) AND d.RDB$DEPENDED_ON_TYPE IN (0, 1, 5, 7, 14, 15)
        AND d.RDB$DEPENDED_ON_NAME NOT STARTING WITH 'RDB$' AND d.RDB$DEPENDED_ON_NAME NOT STARTING WITH 'MON$'
        AND d.RDB$DEPENDENT_NAME NOT STARTING WITH 'RDB$'
        AND (d.RDB$DEPENDENT_TYPE <> 2 OR EXISTS (SELECT 1 FROM RDB$TRIGGERS t
             WHERE t.RDB$TRIGGER_NAME = d.RDB$DEPENDENT_NAME AND COALESCE(t.RDB$SYSTEM_FLAG, 0) = 0))
      INTO :module, :moduleType, :obj, :objType
  DO
  BEGIN
    what = CASE objType
             WHEN 14 THEN 'USAGE ON SEQUENCE "' WHEN 7 THEN 'USAGE ON EXCEPTION "'
             WHEN 5 THEN 'EXECUTE ON PROCEDURE "' WHEN 15 THEN 'EXECUTE ON FUNCTION "'
             ELSE 'ALL ON "' END || obj || '" TO '
        || CASE moduleType WHEN 1 THEN 'VIEW "' WHEN 2 THEN 'TRIGGER "' WHEN 5 THEN 'PROCEDURE "'
             ELSE 'FUNCTION "' END || module || '"';
    EXECUTE STATEMENT 'GRANT ' || what;
  END
END^

CREATE OR ALTER PROCEDURE SYS_GrantAdministrator AS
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
  EXECUTE PROCEDURE SYS_GrantModules;
END^

-- A user who is not the administrator changes only his own row, and of it only his
-- settings (Setup) and connection count (ACC); users are added and removed by the
-- administrator.
CREATE TRIGGER SYS_User_Oigus FOR SYS_User ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 3 AS
BEGIN
  IF (SYS_IsAdministrator()) THEN EXIT;
  IF (INSERTING OR DELETING) THEN EXCEPTION EXP_KasutajaOigus;
  IF (NOT SYS_IsCurrentUser(OLD.UID) OR NEW.UID <> OLD.UID
      OR NEW.UserName IS DISTINCT FROM OLD.UserName OR NEW.URN IS DISTINCT FROM OLD.URN
      OR NEW.UR IS DISTINCT FROM OLD.UR) THEN EXCEPTION EXP_KasutajaOigus;
END^

SET TERM ; ^

-- The rule sets (RelKind 0 table, 1 view, 2 procedure; Rule 2 SELECT, 10 SELECT and
-- UPDATE, 28 INSERT, UPDATE and DELETE, 31 ALL, 32 EXECUTE).
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_Amet', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_Allyksus', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_Tasuliik', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_Tooliik', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_AnalKlass', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_AnalKood', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_TooliigiAnalyytika', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_GrSnapshotName', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_Kalender', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_PyhaLiik', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_Pyhad', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_NrmHMeetod', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_TooHLiik', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_TooHMeetod', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_TooHOsaPaevast', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_Piirangud', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_Eripaev', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_Normtunnid', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_Puhkused', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_Haigusleht', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_PuhkuseSaldo', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_CalcVar', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_Margistus', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_Graafik', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_GrExtData', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_GrAnalyytika', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_GrSnapshot', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_GrSSGraafik', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_GrSSGrExtData', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_GrSSGrAnal', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_ToolepinguReziim', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'SYS_UserTooDefaults', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'SYS_UserTooDefAnal', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_SynteesiReegelNMToo', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_SynteesiReegelNMTooAnal', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_SynteesiDefinitsioon', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_SynteesiReegel', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_SynteesiReegliToo', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_SynteesiReegliTooAnal', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'SYS_Params', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'SYS_Role', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'SYS_UserAY', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'SYS_REP_Kategooria', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'SYS_REP_Shared', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'SYS_REP_Aruanne', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'SYS_REP_ITEMS', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'SYS_REP_Roles', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'VIEW_User_Self', 1, 10);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_FilterCategory', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_FilterItems', 0, 31);
-- saved filters are read through VIEW_User_Filters and written to their table
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_Filter', 0, 28);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_Grupp', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_GruppSub', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'TAB_GruppItem', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'VIEW_User_Filters', 1, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'VIEW_User_Rep_Params', 1, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'GetLukusKuu', 2, 32);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'GetGrSnapshotOlek', 2, 32);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'ListSnapshotItems', 2, 32);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (0, 'SYS_AllyksusBoundsOf', 2, 32);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (1, 'TAB_LisatasuLiik', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (1, 'TAB_Lisatasu', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (1, 'TAB_LisatasuAnalyytika', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (2, 'TAB_LisatasuLiik', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (2, 'TAB_Lisatasu', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (2, 'TAB_LisatasuAnalyytika', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (2, 'TAB_TyyppaevaLisatasu', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (2, 'TAB_TyyppaevaLisatasuAnal', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_Graafik', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_GrAnalyytika', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_GrExtData', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_ToolepinguReziim', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_Puhkused', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_Haigusleht', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'SYS_UserTooDefaults', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'SYS_UserTooDefAnal', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_SisestusRutiin', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_SisestusRutiiniItem', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_GrSnapshot', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_GrSSGraafik', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_GrSSGrExtData', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_GrSSGrAnal', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_TyypPCategory', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_TyyppaevaDef', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_Tyyppaev', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_TyyppaevaAnal', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_TyyppaevaLisatasu', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_TyyppaevaLisatasuAnal', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_Tyypgraafik', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_TyypGrPaev', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_TyypGrAnal', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'TAB_TyypGrCategory', 0, 2);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'SalvestaPuudumine', 2, 32);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'KustutaPuudumine', 2, 32);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (3, 'KustutaGraafik', 2, 32);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (4, 'TAB_GrSnapshot', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (4, 'TAB_GrSSGraafik', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (4, 'TAB_GrSSGrExtData', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (4, 'TAB_GrSSGrAnal', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (4, 'SetGrSnapshotOlek', 2, 32);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (4, 'RestoreSnapshot', 2, 32);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (5, 'SetLukusKuu', 2, 32);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (6, 'TAB_TyypPCategory', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (6, 'TAB_TyyppaevaDef', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (6, 'TAB_Tyyppaev', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (6, 'TAB_TyyppaevaAnal', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (6, 'TAB_TyyppaevaLisatasu', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (6, 'TAB_TyyppaevaLisatasuAnal', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (6, 'TAB_Tyypgraafik', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (6, 'TAB_TyypGrPaev', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (6, 'TAB_TyypGrAnal', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (6, 'TAB_TyypGrCategory', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (6, 'TAB_Tasuliik', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (6, 'TAB_Tooliik', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (6, 'TAB_AnalKood', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (6, 'TAB_AnalKlass', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (6, 'TAB_TooliigiAnalyytika', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (7, 'TAB_Amet', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (7, 'TAB_Allyksus', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (7, 'TAB_PuhkuseSaldo', 0, 31);
INSERT INTO SYS_RRR (RRID, RelName, RelKind, Rule) VALUES (7, 'TAB_Normtunnid', 0, 31);

EXECUTE PROCEDURE SYS_GrantAdministrator;
