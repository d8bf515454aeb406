-- Persons, their employment contracts and contract annexes, fixed norm hours of an
-- annex, absences and vacation balances. What a person or contract owns goes with it.

CREATE TABLE TAB_Isik (
  UID       INTEGER NOT NULL PRIMARY KEY,
  Eesnimi   DOM_NAME,
  Perenimi  DOM_NAME,
  Isikukood VARCHAR(30),
  ExtID     DOM_CODE
);

CREATE TABLE TAB_Tooleping (
  UID      INTEGER NOT NULL PRIMARY KEY,
  Isik     DOM_FK REFERENCES TAB_Isik (UID) ON DELETE CASCADE,
  Alates   DOM_INTDATE,
  Kuni     DOM_INTDATE,
  ExtID    DOM_CODE,
  Uksekood DOM_CODE
);

-- NormPH: minutes of the norm day (of a month for the fixed-norm methods);
-- Koormus: the load, 1 = full time.
CREATE TABLE TAB_ToolepLisa (
  UID       INTEGER NOT NULL PRIMARY KEY,
  Tooleping DOM_FK REFERENCES TAB_Tooleping (UID) ON DELETE CASCADE,
  Amet      DOM_FK REFERENCES TAB_Amet (UID),
  Allyksus  DOM_FK REFERENCES TAB_Allyksus (UID),
  Alates    DOM_INTDATE,
  Kuni      DOM_INTDATE,
  YHPeriood INTEGER,
  YHPAlgKuu INTEGER,
  ExtID     DOM_CODE,
  THMeetod  DOM_FK REFERENCES TAB_TooHMeetod (UID),
  NHMeetod  DOM_FK REFERENCES TAB_NrmHMeetod (UID),
  NormPH    INTEGER,
  Koormus   DOM_MONEY,
  Piirang   DOM_FK REFERENCES TAB_Piirangud (UID)
);

-- A fixed norm (minutes) of one period of an annex.
CREATE TABLE TAB_Normtunnid (
  UID    INTEGER NOT NULL PRIMARY KEY,
  LepLisa DOM_FK REFERENCES TAB_ToolepLisa (UID) ON DELETE CASCADE,
  NormH  INTEGER,
  Alates DOM_INTDATE,
  Kuni   DOM_INTDATE
);

-- Vacations; Liik is the absence's work type.
CREATE TABLE TAB_Puhkused (
  UID    INTEGER NOT NULL PRIMARY KEY,
  Isik   DOM_FK REFERENCES TAB_Isik (UID) ON DELETE CASCADE,
  Liik   DOM_FK REFERENCES TAB_Tooliik (UID),
  Alates DOM_INTDATE,
  Kuni   DOM_INTDATE,
  ExtID  DOM_CODE
);

-- Sick leaves; Jarg is the sheet this one continues.
CREATE TABLE TAB_Haigusleht (
  UID    INTEGER NOT NULL PRIMARY KEY,
  Isik   DOM_FK REFERENCES TAB_Isik (UID) ON DELETE CASCADE,
  Liik   DOM_FK REFERENCES TAB_Tooliik (UID),
  Alates DOM_INTDATE,
  Kuni   DOM_INTDATE,
  ExtID  DOM_CODE,
  Jarg   DOM_FK REFERENCES TAB_Haigusleht (UID) ON DELETE SET NULL
);

-- One vacation balance (days) per person and date.
CREATE TABLE TAB_PuhkuseSaldo (
  UID     INTEGER NOT NULL PRIMARY KEY,
  Isik    DOM_FK NOT NULL REFERENCES TAB_Isik (UID) ON DELETE CASCADE,
  Kuupaev DOM_INTDATE NOT NULL,
  Saldo   DOM_MONEY,
  CONSTRAINT UQ_PuhkuseSaldo UNIQUE (Isik, Kuupaev)
);

EXECUTE PROCEDURE SYS_MakeUidTriggers;
