-- Program users and roles, rights rules, calculated variables, saved employee filters
-- and static lists, groupings of annexes, row markings and entry routines.

-- A role; SysName is the database role's name, given here when a row is inserted.
-- UR: rights bits; TD: the stream of shown employee fields; GED: editable days back.
CREATE TABLE SYS_Role (
  UID     INTEGER NOT NULL PRIMARY KEY,
  Name    DOM_NAME,
  SysName VARCHAR(31),
  UR      INTEGER,
  TD      DOM_STREAM,
  GED     INTEGER,
  CONSTRAINT UQ_Role_SysName UNIQUE (SysName)
);

-- The open connections, one row per attachment, written by the database's connect and
-- disconnect triggers (see the connection triggers further on).
CREATE TABLE SYS_Connection (
  AttID    BIGINT NOT NULL PRIMARY KEY,
  UserName VARCHAR(63),
  Since    TIMESTAMP
);

-- A program user: the database user whose name is UserName exactly as the server spells
-- it (CURRENT_USER), or an older account kept in upper case (VIEW_User_Self). Setup: the user's settings stream; UR: the visibility filter stream;
-- URN: the user's static list; ACC: the user's open connections, counted when read (a
-- counter written at every connect could make logins fail on update conflicts). Two
-- users' names never differ only in case, so a login can never be taken for another user
-- of a similar name.
CREATE TABLE SYS_User (
  UID      INTEGER NOT NULL PRIMARY KEY,
  UserName VARCHAR(31),
  Setup    DOM_STREAM,
  UR       DOM_STREAM,
  URN      DOM_FK,
  ACC      COMPUTED BY (CAST((SELECT COUNT(*) FROM SYS_Connection c WHERE c.UserName = SYS_User.UserName) AS INTEGER))
);
CREATE UNIQUE INDEX UQ_User_Name ON SYS_User COMPUTED BY (UPPER(TRIM(UserName)));

-- The connected user's own row of SYS_User: the row named exactly as the server spells
-- CURRENT_USER; for an account the server keeps in upper case (made without quotes, as older
-- databases made them) that holds a program role, the row whose name in upper case it is
-- ("zovArero" for ZOVARERO). UQ_User_Name keeps two rows from differing only in case, so one
-- row answers at most; an account named like a program user in other letters in mixed case
-- ("Zovarero") is never taken for him. What a user who is not the administrator may read and
-- change of the users (the table itself is the administrator's; SYS_User_Oigus decides which
-- columns the user may change); the filter rules ask it who the connected user is.
CREATE VIEW VIEW_User_Self (UID, UserName, Setup, UR, URN, ACC) AS
  SELECT u.UID, u.UserName, u.Setup, u.UR, u.URN, u.ACC FROM SYS_User u
  WHERE u.UserName = CURRENT_USER
     OR (CURRENT_USER = UPPER(CURRENT_USER) AND UPPER(TRIM(u.UserName)) = CURRENT_USER
         AND EXISTS (SELECT 1 FROM RDB$USER_PRIVILEGES p WHERE p.RDB$USER = CURRENT_USER AND p.RDB$USER_TYPE = 8
                     AND p.RDB$PRIVILEGE = 'M' AND p.RDB$RELATION_NAME STARTING WITH 'QOR_ROLE_'));
-- Every login may look for its own row (a user without one is told so).
GRANT SELECT ON VIEW_User_Self TO PUBLIC;

-- The subunits a user may assign.
CREATE TABLE SYS_UserAY (
  UserID   DOM_FK NOT NULL REFERENCES SYS_User (UID) ON DELETE CASCADE,
  Allyksus DOM_FK NOT NULL REFERENCES TAB_Allyksus (UID) ON DELETE CASCADE,
  PRIMARY KEY (UserID, Allyksus)
);

-- Privilege rules by rule set: RelKind 0 table, 1 view, 2 procedure; Rule bits
-- 1 REFERENCES, 2 SELECT, 4 INSERT, 8 UPDATE, 16 DELETE, 32 EXECUTE (31 = ALL).
CREATE TABLE SYS_RRR (
  RRID    INTEGER NOT NULL,
  RelName VARCHAR(31) NOT NULL,
  RelKind INTEGER NOT NULL,
  Rule    INTEGER NOT NULL,
  PRIMARY KEY (RRID, RelName)
);

-- A calculated variable. VarType and Flags are ordinals (TCalcVarKind, TCalcVarFlags);
-- Source is a TCalcVarSource member name; BLR the condition's filter stream.
CREATE TABLE TAB_CalcVar (
  UID     INTEGER NOT NULL PRIMARY KEY,
  Name    DOM_NAME,
  ExtID   DOM_CODE,
  BLR     DOM_STREAM,
  VarType INTEGER,
  Flags   INTEGER,
  Source  DOM_ENUM,
  THLiik  DOM_FK REFERENCES TAB_TooHLiik (UID)
);

-- A saved employee filter or static list. Owner is the user who created it (set on
-- insert from the connected user; NULL when that user has no row: visible to all).
CREATE TABLE TAB_Filter (
  UID      INTEGER NOT NULL PRIMARY KEY,
  Category DOM_FK REFERENCES TAB_FilterCategory (UID),
  Name     DOM_NAME,
  BOClass  INTEGER,
  BLR      DOM_STREAM,
  IsStatic DOM_BOOL,
  Owner    DOM_FK REFERENCES SYS_User (UID) ON DELETE SET NULL
);

ALTER TABLE SYS_User ADD CONSTRAINT FK_User_URN FOREIGN KEY (URN) REFERENCES TAB_Filter (UID) ON DELETE SET NULL;

-- A member of a static list: exactly one of Isik, Tooleping, LepLisa.
CREATE TABLE TAB_FilterItems (
  UID       INTEGER NOT NULL PRIMARY KEY,
  FilterID  DOM_FK REFERENCES TAB_Filter (UID) ON DELETE CASCADE,
  Isik      DOM_FK REFERENCES TAB_Isik (UID) ON DELETE CASCADE,
  Tooleping DOM_FK REFERENCES TAB_Tooleping (UID) ON DELETE CASCADE,
  LepLisa   DOM_FK REFERENCES TAB_ToolepLisa (UID) ON DELETE CASCADE,
  Alates    DOM_INTDATE,
  Kuni      DOM_INTDATE
);

-- A grouping of annexes (one per owner and name), its subgroups and their members.
CREATE TABLE TAB_Grupp (
  UID   INTEGER NOT NULL PRIMARY KEY,
  Owner DOM_FK REFERENCES SYS_User (UID) ON DELETE CASCADE,
  Name  DOM_NAME,
  CONSTRAINT UQ_Grupp UNIQUE (Owner, Name)
);

CREATE TABLE TAB_GruppSub (
  UID   INTEGER NOT NULL PRIMARY KEY,
  Grupp DOM_FK REFERENCES TAB_Grupp (UID) ON DELETE CASCADE,
  Name  DOM_NAME,
  CONSTRAINT UQ_GruppSub UNIQUE (Grupp, Name)
);

CREATE TABLE TAB_GruppItem (
  Grupp   DOM_FK NOT NULL REFERENCES TAB_GruppSub (UID) ON DELETE CASCADE,
  LepLisa DOM_FK NOT NULL REFERENCES TAB_ToolepLisa (UID) ON DELETE CASCADE,
  PRIMARY KEY (Grupp, LepLisa)
);

-- A row marking of the month grid. Owner: the owning user's UID (written by the program).
CREATE TABLE TAB_Margistus (
  UID       INTEGER NOT NULL PRIMARY KEY,
  Name      DOM_NAME,
  TxtColor  DOM_COLOR,
  BkColor   DOM_COLOR,
  ColName   VARCHAR(63),
  FilterBLR DOM_STREAM,
  Owner     INTEGER,
  BOClass   INTEGER
);

-- An entry routine (Hotkey: key code plus modifier bits, 0 = none) and its activities.
CREATE TABLE TAB_SisestusRutiin (
  UID    INTEGER NOT NULL PRIMARY KEY,
  Hotkey INTEGER,
  Owner  INTEGER,
  Name   DOM_NAME
);

CREATE TABLE TAB_SisestusRutiiniItem (
  UID      INTEGER NOT NULL PRIMARY KEY,
  Rutiin   DOM_FK REFERENCES TAB_SisestusRutiin (UID) ON DELETE CASCADE,
  Tegevus  DOM_FK REFERENCES TAB_Tooliik (UID),
  Tasuliik DOM_FK REFERENCES TAB_Tasuliik (UID),
  Allyksus DOM_FK REFERENCES TAB_Allyksus (UID),
  AlgMin   INTEGER,
  Kestus   INTEGER,
  Flags    BIGINT,
  zOrd     INTEGER,
  AnalCnt  INTEGER
);

EXECUTE PROCEDURE SYS_MakeUidTriggers;

SET TERM ^ ;

-- A new role without a name gets "QOR_ROLE_" and its UID (runs after the UID trigger).
CREATE TRIGGER SYS_Role_SysName FOR SYS_Role ACTIVE BEFORE INSERT POSITION 1 AS
BEGIN
  IF (NEW.SysName IS NULL) THEN NEW.SysName = 'QOR_ROLE_' || NEW.UID;
END^


-- A new filter's owner is the connected user's row.
CREATE TRIGGER TAB_Filter_Owner FOR TAB_Filter ACTIVE BEFORE INSERT POSITION 1 AS
BEGIN
  IF (NEW.Owner IS NULL) THEN
    NEW.Owner = (SELECT s.UID FROM VIEW_User_Self s);
END^

SET TERM ; ^
