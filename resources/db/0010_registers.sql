-- Registers: positions, subunits, pay and work types, analytics, calendars and the
-- norm-hour and work-hour methods, restrictions, special days, plan names, categories.
-- References between registers take no action on delete: a register row in use cannot go.

CREATE TABLE TAB_Amet (
  UID    INTEGER NOT NULL PRIMARY KEY,
  Name   DOM_NAME,
  ExtID  DOM_CODE,
  Parent DOM_FK REFERENCES TAB_Amet (UID)
);

CREATE TABLE TAB_Allyksus (
  UID    INTEGER NOT NULL PRIMARY KEY,
  Parent DOM_FK REFERENCES TAB_Allyksus (UID),
  Alates DOM_INTDATE,
  Kuni   DOM_INTDATE,
  Name   DOM_NAME,
  ExtID  DOM_CODE,
  Rgt    INTEGER,   -- nested-set bounds of the subunit tree
  Lft    INTEGER
);

CREATE TABLE TAB_Tasuliik (
  UID       INTEGER NOT NULL PRIMARY KEY,
  Name      DOM_NAME,
  ExtID     DOM_CODE,
  Yletunnid DOM_BOOL
);

-- Liik is the ordinal of the activity class (TTegevuseLiik).
CREATE TABLE TAB_Tooliik (
  UID      INTEGER NOT NULL PRIMARY KEY,
  Name     DOM_NAME,
  Tahis    DOM_CODE,
  Tasuliik DOM_FK REFERENCES TAB_Tasuliik (UID),
  Liik     INTEGER,
  SysToo   DOM_BOOL,
  TooH     DOM_BOOL,
  NegNH    DOM_BOOL,
  BkColor  DOM_COLOR,
  AlgMinut INTEGER,
  Kestus   INTEGER
);

CREATE TABLE TAB_AnalKlass (
  UID  INTEGER NOT NULL PRIMARY KEY,
  Name DOM_NAME
);

CREATE TABLE TAB_AnalKood (
  UID      INTEGER NOT NULL PRIMARY KEY,
  Name     DOM_NAME,
  ExtID    DOM_CODE,
  Category DOM_FK REFERENCES TAB_AnalKlass (UID),
  Alates   DOM_INTDATE,
  Kuni     DOM_INTDATE
);

-- Default analytics codes of a work type.
CREATE TABLE TAB_TooliigiAnalyytika (
  Tooliik  DOM_FK NOT NULL REFERENCES TAB_Tooliik (UID) ON DELETE CASCADE,
  AnalKood DOM_FK NOT NULL REFERENCES TAB_AnalKood (UID),
  PRIMARY KEY (Tooliik, AnalKood)
);

CREATE TABLE TAB_LisatasuLiik (
  UID   INTEGER NOT NULL PRIMARY KEY,
  Name  DOM_NAME,
  ExtID DOM_CODE
);

CREATE TABLE TAB_GrSnapshotName (
  UID  INTEGER NOT NULL PRIMARY KEY,
  Name DOM_NAME
);

CREATE TABLE TAB_TyypGrCategory (
  UID  INTEGER NOT NULL PRIMARY KEY,
  Name DOM_NAME
);

CREATE TABLE TAB_TyypPCategory (
  UID  INTEGER NOT NULL PRIMARY KEY,
  Name DOM_NAME
);

CREATE TABLE TAB_FilterCategory (
  UID  INTEGER NOT NULL PRIMARY KEY,
  Name DOM_NAME
);

CREATE TABLE TAB_Kalender (
  UID  INTEGER NOT NULL PRIMARY KEY,
  Name DOM_NAME
);

CREATE TABLE TAB_PyhaLiik (
  UID     INTEGER NOT NULL PRIMARY KEY,
  Name    DOM_NAME,
  BkColor DOM_COLOR
);

-- A public-holiday rule of a calendar; CalcAlgo is a TCalcAlgoLiik member name.
CREATE TABLE TAB_Pyhad (
  UID      INTEGER NOT NULL PRIMARY KEY,
  Name     DOM_NAME,
  Kalender DOM_FK REFERENCES TAB_Kalender (UID) ON DELETE CASCADE,
  Liik     DOM_FK REFERENCES TAB_PyhaLiik (UID),
  CalcAlgo DOM_ENUM,
  Param    INTEGER,
  AlgAasta INTEGER,
  LopAasta INTEGER,
  Kuu      INTEGER,
  Paev     INTEGER,
  Lyhendus INTEGER
);

-- Tyyp is the ordinal of TNormHMeetod.
CREATE TABLE TAB_NrmHMeetod (
  UID      INTEGER NOT NULL PRIMARY KEY,
  Name     DOM_NAME,
  Kalender DOM_FK REFERENCES TAB_Kalender (UID),
  Tyyp     INTEGER,
  LyhMode  DOM_BOOL,
  LyhMaxTH DOM_BOOL,
  PPuhkusP INTEGER
);

CREATE TABLE TAB_TooHLiik (
  UID   INTEGER NOT NULL PRIMARY KEY,
  Name  DOM_NAME,
  ExtID DOM_CODE
);

-- THKuulub is the ordinal of TTooajaKuuluvus.
CREATE TABLE TAB_TooHMeetod (
  UID       INTEGER NOT NULL PRIMARY KEY,
  Name      DOM_NAME,
  THKuulub  INTEGER,
  PyhaHKoik DOM_BOOL
);

-- A day part of a work-hours method.
CREATE TABLE TAB_TooHOsaPaevast (
  UID      INTEGER NOT NULL PRIMARY KEY,
  Meetod   DOM_FK REFERENCES TAB_TooHMeetod (UID) ON DELETE CASCADE,
  Liik     DOM_FK REFERENCES TAB_TooHLiik (UID),
  AlgMinut INTEGER,
  Kestus   INTEGER
);

-- Working-time restrictions; every value in minutes, months or days, 0 = not defined.
CREATE TABLE TAB_Piirangud (
  UID        INTEGER NOT NULL PRIMARY KEY,
  Name       DOM_NAME,
  PerAvTooH  INTEGER,
  PerAvPer   INTEGER,
  PerAvLen   INTEGER,
  MaxPidevTH INTEGER,
  MaxPidevPL INTEGER,
  Paus24h    INTEGER,
  Paus7d     INTEGER
);

CREATE TABLE TAB_Eripaev (
  UID       INTEGER NOT NULL PRIMARY KEY,
  Name      DOM_NAME,
  Kuupaev   DOM_INTDATE,
  BkColor   DOM_COLOR,
  TxtColor  DOM_COLOR,
  HBkColor  DOM_COLOR,
  HTxtColor DOM_COLOR
);

EXECUTE PROCEDURE SYS_MakeUidTriggers;
