-- The schedule: shifts and their activities, saved month plans, extra pay, typical days,
-- template schedules and their continuation points, entry defaults and synthesis rules.
-- An item's children, analytics codes and extra data go with it; Flags columns are kept
-- by the database (bit 2: the row has analytics codes; 4, 8, 16: it has extra data).

-- Schedule items: a shift has no Parent; an activity's AlgMinut counts from its parent's start.
CREATE TABLE TAB_Graafik (
  UID       INTEGER NOT NULL PRIMARY KEY,
  Parent    DOM_FK REFERENCES TAB_Graafik (UID) ON DELETE CASCADE,
  Tooliik   DOM_FK REFERENCES TAB_Tooliik (UID),
  Tasuliik  DOM_FK REFERENCES TAB_Tasuliik (UID),
  Allyksus  DOM_FK REFERENCES TAB_Allyksus (UID),
  AlgMinut  INTEGER,
  Kestus    INTEGER,
  Tooleping DOM_FK REFERENCES TAB_Tooleping (UID) ON DELETE CASCADE,
  Kuupaev   DOM_INTDATE,
  Flags     DOM_FLAGS
);
CREATE INDEX IX_Graafik_Paev ON TAB_Graafik (Tooleping, Kuupaev);

-- Colour and remarks of a schedule item, keyed by the item.
CREATE TABLE TAB_GrExtData (
  GrItem   DOM_FK NOT NULL PRIMARY KEY REFERENCES TAB_Graafik (UID) ON DELETE CASCADE,
  BkColor  DOM_COLOR,
  ImgIdx   INTEGER,
  Markused DOM_TEXT
);

CREATE TABLE TAB_GrAnalyytika (
  GrItem   DOM_FK NOT NULL REFERENCES TAB_Graafik (UID) ON DELETE CASCADE,
  AnalKood DOM_FK NOT NULL REFERENCES TAB_AnalKood (UID),
  PRIMARY KEY (GrItem, AnalKood)
);

-- A saved month plan of a contract under a plan name; Olek is the ordinal of
-- TGraafikuSnapshotOlek.
CREATE TABLE TAB_GrSnapshot (
  UID       INTEGER NOT NULL PRIMARY KEY,
  Name      DOM_FK REFERENCES TAB_GrSnapshotName (UID),
  Aasta     INTEGER,
  Kuu       INTEGER,
  Tooleping DOM_FK REFERENCES TAB_Tooleping (UID) ON DELETE CASCADE,
  Loodud    DOM_DATETIME,
  Olek      INTEGER,
  CONSTRAINT UQ_GrSnapshot UNIQUE (Name, Aasta, Kuu, Tooleping)
);

-- Plan items: schedule items of a saved plan (GrSShot); the plan row has the contract.
CREATE TABLE TAB_GrSSGraafik (
  UID      INTEGER NOT NULL PRIMARY KEY,
  Parent   DOM_FK REFERENCES TAB_GrSSGraafik (UID) ON DELETE CASCADE,
  Tooliik  DOM_FK REFERENCES TAB_Tooliik (UID),
  Tasuliik DOM_FK REFERENCES TAB_Tasuliik (UID),
  Allyksus DOM_FK REFERENCES TAB_Allyksus (UID),
  AlgMinut INTEGER,
  Kestus   INTEGER,
  Kuupaev  DOM_INTDATE,
  GrSShot  DOM_FK REFERENCES TAB_GrSnapshot (UID) ON DELETE CASCADE,
  Flags    DOM_FLAGS
);

CREATE TABLE TAB_GrSSGrExtData (
  GrItem   DOM_FK NOT NULL PRIMARY KEY REFERENCES TAB_GrSSGraafik (UID) ON DELETE CASCADE,
  BkColor  DOM_COLOR,
  ImgIdx   INTEGER,
  Markused DOM_TEXT
);

CREATE TABLE TAB_GrSSGrAnal (
  GrItem   DOM_FK NOT NULL REFERENCES TAB_GrSSGraafik (UID) ON DELETE CASCADE,
  AnalKood DOM_FK NOT NULL REFERENCES TAB_AnalKood (UID),
  PRIMARY KEY (GrItem, AnalKood)
);

-- Extra pay of a contract on a date; Lisatasu is the extra-pay kind, TooH minutes.
CREATE TABLE TAB_Lisatasu (
  UID       INTEGER NOT NULL PRIMARY KEY,
  Tooleping DOM_FK REFERENCES TAB_Tooleping (UID) ON DELETE CASCADE,
  Kuupaev   DOM_INTDATE,
  Markused  DOM_NOTE,
  Lisatasu  DOM_FK REFERENCES TAB_LisatasuLiik (UID),
  Allyksus  DOM_FK REFERENCES TAB_Allyksus (UID),
  TooH      INTEGER,
  Summa     DOM_MONEY,
  Flags     DOM_FLAGS
);
CREATE INDEX IX_Lisatasu_Paev ON TAB_Lisatasu (Tooleping, Kuupaev);

CREATE TABLE TAB_LisatasuAnalyytika (
  Lisatasu DOM_FK NOT NULL REFERENCES TAB_Lisatasu (UID) ON DELETE CASCADE,
  AnalKood DOM_FK NOT NULL REFERENCES TAB_AnalKood (UID),
  PRIMARY KEY (Lisatasu, AnalKood)
);

-- Typical days, their items and extra pays.
CREATE TABLE TAB_Tyyppaev (
  UID      INTEGER NOT NULL PRIMARY KEY,
  Name     DOM_NAME,
  Category DOM_FK REFERENCES TAB_TyypPCategory (UID)
);

CREATE TABLE TAB_TyyppaevaDef (
  UID      INTEGER NOT NULL PRIMARY KEY,
  Parent   DOM_FK REFERENCES TAB_TyyppaevaDef (UID) ON DELETE CASCADE,
  Tooliik  DOM_FK REFERENCES TAB_Tooliik (UID),
  Tasuliik DOM_FK REFERENCES TAB_Tasuliik (UID),
  Allyksus DOM_FK REFERENCES TAB_Allyksus (UID),
  AlgMinut INTEGER,
  Kestus   INTEGER,
  Tyyppaev DOM_FK REFERENCES TAB_Tyyppaev (UID) ON DELETE CASCADE
);

CREATE TABLE TAB_TyyppaevaAnal (
  TyypPToo DOM_FK NOT NULL REFERENCES TAB_TyyppaevaDef (UID) ON DELETE CASCADE,
  AnalKood DOM_FK NOT NULL REFERENCES TAB_AnalKood (UID),
  PRIMARY KEY (TyypPToo, AnalKood)
);

CREATE TABLE TAB_TyyppaevaLisatasu (
  UID      INTEGER NOT NULL PRIMARY KEY,
  Tyyppaev DOM_FK REFERENCES TAB_Tyyppaev (UID) ON DELETE CASCADE,
  Lisatasu DOM_FK REFERENCES TAB_LisatasuLiik (UID),
  Allyksus DOM_FK REFERENCES TAB_Allyksus (UID),
  TooH     INTEGER,
  Summa    DOM_MONEY
);

CREATE TABLE TAB_TyyppaevaLisatasuAnal (
  Lisatasu DOM_FK NOT NULL REFERENCES TAB_TyyppaevaLisatasu (UID) ON DELETE CASCADE,
  AnalKood DOM_FK NOT NULL REFERENCES TAB_AnalKood (UID),
  PRIMARY KEY (Lisatasu, AnalKood)
);

-- Template schedules (Flags: the TTyypGrOptions word) and their day items.
CREATE TABLE TAB_Tyypgraafik (
  UID      INTEGER NOT NULL PRIMARY KEY,
  Nimi     DOM_NAME,
  Category DOM_FK REFERENCES TAB_TyypGrCategory (UID),
  Paevi    INTEGER,
  Flags    INTEGER
);

CREATE TABLE TAB_TyypGrPaev (
  UID      INTEGER NOT NULL PRIMARY KEY,
  Graafik  DOM_FK REFERENCES TAB_Tyypgraafik (UID) ON DELETE CASCADE,
  Flags    INTEGER,
  Paev     INTEGER,
  Parent   DOM_FK REFERENCES TAB_TyypGrPaev (UID) ON DELETE CASCADE,
  Tooliik  DOM_FK REFERENCES TAB_Tooliik (UID),
  Tasuliik DOM_FK REFERENCES TAB_Tasuliik (UID),
  Allyksus DOM_FK REFERENCES TAB_Allyksus (UID),
  AlgMinut INTEGER,
  Kestus   INTEGER
);

CREATE TABLE TAB_TyypGrAnal (
  TyypGrToo DOM_FK NOT NULL REFERENCES TAB_TyypGrPaev (UID) ON DELETE CASCADE,
  AnalKood  DOM_FK NOT NULL REFERENCES TAB_AnalKood (UID),
  PRIMARY KEY (TyypGrToo, AnalKood)
);

-- Where a template schedule of a contract continues: one row per contract and next day.
-- YksusFlag is a TGrGenerParamFlag member name.
CREATE TABLE TAB_ToolepinguReziim (
  UID       INTEGER NOT NULL PRIMARY KEY,
  Tooleping DOM_FK REFERENCES TAB_Tooleping (UID) ON DELETE CASCADE,
  NextDay   DOM_INTDATE,
  DayIdx    INTEGER,
  Reziim    DOM_FK REFERENCES TAB_Tyypgraafik (UID) ON DELETE CASCADE,
  YksusFlag DOM_ENUM,
  Allyksus  DOM_FK REFERENCES TAB_Allyksus (UID),
  CONSTRAINT UQ_ToolepinguReziim UNIQUE (Tooleping, NextDay)
);

-- A user's entry defaults; the three modes are TGrGenerParamFlag member names.
CREATE TABLE SYS_UserTooDefaults (
  UID       INTEGER NOT NULL PRIMARY KEY,
  UserID    DOM_FK REFERENCES SYS_User (UID) ON DELETE CASCADE,
  AnalMode  DOM_ENUM,
  TasuMode  DOM_ENUM,
  YksusMode DOM_ENUM,
  Parent    DOM_FK REFERENCES SYS_UserTooDefaults (UID) ON DELETE CASCADE,
  Tooliik   DOM_FK REFERENCES TAB_Tooliik (UID),
  Tasuliik  DOM_FK REFERENCES TAB_Tasuliik (UID),
  Allyksus  DOM_FK REFERENCES TAB_Allyksus (UID),
  AlgMinut  INTEGER,
  Kestus    INTEGER
);

CREATE TABLE SYS_UserTooDefAnal (
  TooDef   DOM_FK NOT NULL REFERENCES SYS_UserTooDefaults (UID) ON DELETE CASCADE,
  AnalKood DOM_FK NOT NULL REFERENCES TAB_AnalKood (UID),
  PRIMARY KEY (TooDef, AnalKood)
);

-- Synthesis rules. Flags, LogSplit: packed words of small values. Kestus of an activity
-- template holds its end minutes.
CREATE TABLE TAB_SynteesiReegelNMToo (
  UID        INTEGER NOT NULL PRIMARY KEY,
  Flags      BIGINT,
  Tasuliik   DOM_FK REFERENCES TAB_Tasuliik (UID),
  Allyksus   DOM_FK REFERENCES TAB_Allyksus (UID),
  Tooliik    DOM_FK REFERENCES TAB_Tooliik (UID),
  AlgMinut   INTEGER,
  Kestus     INTEGER,
  LopHFilter DOM_FK REFERENCES TAB_CalcVar (UID)
);

CREATE TABLE TAB_SynteesiReegelNMTooAnal (
  Owner    DOM_FK NOT NULL REFERENCES TAB_SynteesiReegelNMToo (UID) ON DELETE CASCADE,
  AnalKood DOM_FK NOT NULL REFERENCES TAB_AnalKood (UID),
  PRIMARY KEY (Owner, AnalKood)
);

CREATE TABLE TAB_SynteesiDefinitsioon (
  UID         INTEGER NOT NULL PRIMARY KEY,
  Name        DOM_NAME,
  LogSplit    BIGINT,
  SplitFilter DOM_FK REFERENCES TAB_CalcVar (UID),
  NoMatchToo  DOM_FK REFERENCES TAB_SynteesiReegelNMToo (UID) ON DELETE SET NULL
);

CREATE TABLE TAB_SynteesiReegel (
  UID        INTEGER NOT NULL PRIMARY KEY,
  SynDef     DOM_FK REFERENCES TAB_SynteesiDefinitsioon (UID) ON DELETE CASCADE,
  PlanFilter DOM_FK REFERENCES TAB_CalcVar (UID),
  LogiFilter DOM_FK REFERENCES TAB_CalcVar (UID),
  Flags      BIGINT,
  zOrder     INTEGER
);

CREATE TABLE TAB_SynteesiReegliToo (
  UID        INTEGER NOT NULL PRIMARY KEY,
  SynRule    DOM_FK REFERENCES TAB_SynteesiReegel (UID) ON DELETE CASCADE,
  zOrder     INTEGER,
  Flags      BIGINT,
  Tasuliik   DOM_FK REFERENCES TAB_Tasuliik (UID),
  Allyksus   DOM_FK REFERENCES TAB_Allyksus (UID),
  Tooliik    DOM_FK REFERENCES TAB_Tooliik (UID),
  AlgMinut   INTEGER,
  Kestus     INTEGER,
  LopHFilter DOM_FK REFERENCES TAB_CalcVar (UID)
);

CREATE TABLE TAB_SynteesiReegliTooAnal (
  Owner    DOM_FK NOT NULL REFERENCES TAB_SynteesiReegliToo (UID) ON DELETE CASCADE,
  AnalKood DOM_FK NOT NULL REFERENCES TAB_AnalKood (UID),
  PRIMARY KEY (Owner, AnalKood)
);

EXECUTE PROCEDURE SYS_MakeUidTriggers;
