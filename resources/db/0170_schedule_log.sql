-- Change logs of schedules, extra pay and saved plans. The nine log triggers are switched
-- on and off together by the system settings (the log switch); they start switched off.
-- Each log row keeps when, who and what (identities as plain numbers, with no keys: a log
-- outlives the rows it tells of): Toiming 'I' insert (the new values), 'U' update
-- and 'D' delete (the values before the change). Updates that change only the Flags
-- column (kept by the database itself) are not logged.

CREATE TABLE SYS_Log_Graafik (
  UID       INTEGER NOT NULL PRIMARY KEY,
  Muudetud  DOM_DATETIME DEFAULT CURRENT_TIMESTAMP,
  Kasutaja  VARCHAR(63) DEFAULT CURRENT_USER,
  Toiming   CHAR(1) NOT NULL,
  GrItem    INTEGER NOT NULL,
  ParentID  INTEGER,
  Tooleping INTEGER,
  Kuupaev   INTEGER,
  TooliikID INTEGER,
  TasuliikID INTEGER,
  AllyksusID INTEGER,
  AlgMinut  INTEGER,
  Kestus    INTEGER
);

CREATE TABLE SYS_Log_GrAnalyytika (
  UID      INTEGER NOT NULL PRIMARY KEY,
  Muudetud DOM_DATETIME DEFAULT CURRENT_TIMESTAMP,
  Kasutaja VARCHAR(63) DEFAULT CURRENT_USER,
  Toiming  CHAR(1) NOT NULL,
  GrItem   INTEGER NOT NULL,
  AnalKoodID INTEGER
);

CREATE TABLE SYS_Log_GrExtData (
  UID      INTEGER NOT NULL PRIMARY KEY,
  Muudetud DOM_DATETIME DEFAULT CURRENT_TIMESTAMP,
  Kasutaja VARCHAR(63) DEFAULT CURRENT_USER,
  Toiming  CHAR(1) NOT NULL,
  GrItem   INTEGER NOT NULL,
  BkColor  INTEGER,
  ImgIdx   INTEGER,
  Markused DOM_TEXT
);

CREATE TABLE SYS_Log_Lisatasu (
  UID       INTEGER NOT NULL PRIMARY KEY,
  Muudetud  DOM_DATETIME DEFAULT CURRENT_TIMESTAMP,
  Kasutaja  VARCHAR(63) DEFAULT CURRENT_USER,
  Toiming   CHAR(1) NOT NULL,
  Lisatasu  INTEGER NOT NULL,
  Tooleping INTEGER,
  Kuupaev   INTEGER,
  Liik      INTEGER,
  AllyksusID INTEGER,
  TooH      INTEGER,
  Summa     DOM_MONEY,
  Markused  DOM_NOTE
);

CREATE TABLE SYS_Log_GrSnapshot (
  UID       INTEGER NOT NULL PRIMARY KEY,
  Muudetud  DOM_DATETIME DEFAULT CURRENT_TIMESTAMP,
  Kasutaja  VARCHAR(63) DEFAULT CURRENT_USER,
  Toiming   CHAR(1) NOT NULL,
  Plaan     INTEGER NOT NULL,
  Name      INTEGER,
  Aasta     INTEGER,
  Kuu       INTEGER,
  Tooleping INTEGER,
  Olek      INTEGER
);

EXECUTE PROCEDURE SYS_MakeUidTriggers;

SET TERM ^ ;

CREATE TRIGGER Graafik_Log_I FOR TAB_Graafik INACTIVE AFTER INSERT POSITION 20 AS
BEGIN
  INSERT INTO SYS_Log_Graafik (Toiming, GrItem, ParentID, Tooleping, Kuupaev, TooliikID, TasuliikID, AllyksusID,
                               AlgMinut, Kestus)
    VALUES ('I', NEW.UID, NEW.Parent, NEW.Tooleping, NEW.Kuupaev, NEW.Tooliik, NEW.Tasuliik, NEW.Allyksus,
            NEW.AlgMinut, NEW.Kestus);
END^

CREATE TRIGGER Graafik_Log_UD FOR TAB_Graafik INACTIVE AFTER UPDATE OR DELETE POSITION 20 AS
BEGIN
  IF (UPDATING AND NEW.UID = OLD.UID AND NEW.Parent IS NOT DISTINCT FROM OLD.Parent
      AND NEW.Tooleping IS NOT DISTINCT FROM OLD.Tooleping AND NEW.Kuupaev IS NOT DISTINCT FROM OLD.Kuupaev
      AND NEW.Tooliik IS NOT DISTINCT FROM OLD.Tooliik AND NEW.Tasuliik IS NOT DISTINCT FROM OLD.Tasuliik
      AND NEW.Allyksus IS NOT DISTINCT FROM OLD.Allyksus AND NEW.AlgMinut IS NOT DISTINCT FROM OLD.AlgMinut
      AND NEW.Kestus IS NOT DISTINCT FROM OLD.Kestus) THEN
    EXIT;
  INSERT INTO SYS_Log_Graafik (Toiming, GrItem, ParentID, Tooleping, Kuupaev, TooliikID, TasuliikID, AllyksusID,
                               AlgMinut, Kestus)
    VALUES (IIF(DELETING, 'D', 'U'), OLD.UID, OLD.Parent, OLD.Tooleping, OLD.Kuupaev, OLD.Tooliik, OLD.Tasuliik,
            OLD.Allyksus, OLD.AlgMinut, OLD.Kestus);
END^

CREATE TRIGGER GrAnalyytika_Log FOR TAB_GrAnalyytika INACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 20 AS
BEGIN
  IF (INSERTING) THEN
    INSERT INTO SYS_Log_GrAnalyytika (Toiming, GrItem, AnalKoodID) VALUES ('I', NEW.GrItem, NEW.AnalKood);
  ELSE
    INSERT INTO SYS_Log_GrAnalyytika (Toiming, GrItem, AnalKoodID)
      VALUES (IIF(DELETING, 'D', 'U'), OLD.GrItem, OLD.AnalKood);
END^

CREATE TRIGGER GrExtData_Log_I FOR TAB_GrExtData INACTIVE AFTER INSERT POSITION 20 AS
BEGIN
  INSERT INTO SYS_Log_GrExtData (Toiming, GrItem, BkColor, ImgIdx, Markused)
    VALUES ('I', NEW.GrItem, NEW.BkColor, NEW.ImgIdx, NEW.Markused);
END^

CREATE TRIGGER GrExtData_Log_UD FOR TAB_GrExtData INACTIVE AFTER UPDATE OR DELETE POSITION 20 AS
BEGIN
  INSERT INTO SYS_Log_GrExtData (Toiming, GrItem, BkColor, ImgIdx, Markused)
    VALUES (IIF(DELETING, 'D', 'U'), OLD.GrItem, OLD.BkColor, OLD.ImgIdx, OLD.Markused);
END^

CREATE TRIGGER Lisatasu_Log_I FOR TAB_Lisatasu INACTIVE AFTER INSERT POSITION 20 AS
BEGIN
  INSERT INTO SYS_Log_Lisatasu (Toiming, Lisatasu, Tooleping, Kuupaev, Liik, AllyksusID, TooH, Summa, Markused)
    VALUES ('I', NEW.UID, NEW.Tooleping, NEW.Kuupaev, NEW.Lisatasu, NEW.Allyksus, NEW.TooH, NEW.Summa, NEW.Markused);
END^

CREATE TRIGGER Lisatasu_Log_UD FOR TAB_Lisatasu INACTIVE AFTER UPDATE OR DELETE POSITION 20 AS
BEGIN
  IF (UPDATING AND NEW.UID = OLD.UID AND NEW.Tooleping IS NOT DISTINCT FROM OLD.Tooleping
      AND NEW.Kuupaev IS NOT DISTINCT FROM OLD.Kuupaev AND NEW.Lisatasu IS NOT DISTINCT FROM OLD.Lisatasu
      AND NEW.Allyksus IS NOT DISTINCT FROM OLD.Allyksus AND NEW.TooH IS NOT DISTINCT FROM OLD.TooH
      AND NEW.Summa IS NOT DISTINCT FROM OLD.Summa AND NEW.Markused IS NOT DISTINCT FROM OLD.Markused) THEN
    EXIT;
  INSERT INTO SYS_Log_Lisatasu (Toiming, Lisatasu, Tooleping, Kuupaev, Liik, AllyksusID, TooH, Summa, Markused)
    VALUES (IIF(DELETING, 'D', 'U'), OLD.UID, OLD.Tooleping, OLD.Kuupaev, OLD.Lisatasu, OLD.Allyksus, OLD.TooH,
            OLD.Summa, OLD.Markused);
END^

CREATE TRIGGER GrSnapshot_Log_I FOR TAB_GrSnapshot INACTIVE AFTER INSERT POSITION 20 AS
BEGIN
  INSERT INTO SYS_Log_GrSnapshot (Toiming, Plaan, Name, Aasta, Kuu, Tooleping, Olek)
    VALUES ('I', NEW.UID, NEW.Name, NEW.Aasta, NEW.Kuu, NEW.Tooleping, NEW.Olek);
END^

CREATE TRIGGER GrSnapshot_Log_UD FOR TAB_GrSnapshot INACTIVE AFTER UPDATE OR DELETE POSITION 20 AS
BEGIN
  INSERT INTO SYS_Log_GrSnapshot (Toiming, Plaan, Name, Aasta, Kuu, Tooleping, Olek)
    VALUES (IIF(DELETING, 'D', 'U'), OLD.UID, OLD.Name, OLD.Aasta, OLD.Kuu, OLD.Tooleping, OLD.Olek);
END^

SET TERM ; ^

-- The triggers write the logs on behalf of whoever changes the logged tables.
GRANT INSERT ON SYS_Log_Graafik TO TRIGGER Graafik_Log_I;
GRANT INSERT ON SYS_Log_Graafik TO TRIGGER Graafik_Log_UD;
GRANT INSERT ON SYS_Log_GrAnalyytika TO TRIGGER GrAnalyytika_Log;
GRANT INSERT ON SYS_Log_GrExtData TO TRIGGER GrExtData_Log_I;
GRANT INSERT ON SYS_Log_GrExtData TO TRIGGER GrExtData_Log_UD;
GRANT INSERT ON SYS_Log_Lisatasu TO TRIGGER Lisatasu_Log_I;
GRANT INSERT ON SYS_Log_Lisatasu TO TRIGGER Lisatasu_Log_UD;
GRANT INSERT ON SYS_Log_GrSnapshot TO TRIGGER GrSnapshot_Log_I;
GRANT INSERT ON SYS_Log_GrSnapshot TO TRIGGER GrSnapshot_Log_UD;

-- Switching the triggers alters their tables: the administrator's role may (so may it
-- recompute index statistics, SetAllStatistics).
GRANT ALTER ANY TABLE TO ROLE QOR_ROLE_1;

EXECUTE PROCEDURE SYS_GrantAdministrator;
