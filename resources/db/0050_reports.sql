-- The report catalogue: categories, shared report parts, reports and the parts each
-- uses, the reports a role may run, and each database user's settings of a report.

CREATE TABLE SYS_REP_Kategooria (
  UID  INTEGER NOT NULL PRIMARY KEY,
  Name DOM_NAME
);

CREATE TABLE SYS_REP_Shared (
  UID  INTEGER NOT NULL PRIMARY KEY,
  Name DOM_NAME,
  Data DOM_STREAM
);

-- Setup: the report definition.
CREATE TABLE SYS_REP_Aruanne (
  UID   INTEGER NOT NULL PRIMARY KEY,
  Name  DOM_NAME,
  Kateg DOM_FK REFERENCES SYS_REP_Kategooria (UID),
  Setup DOM_STREAM
);

CREATE TABLE SYS_REP_ITEMS (
  REPORT DOM_FK NOT NULL REFERENCES SYS_REP_Aruanne (UID) ON DELETE CASCADE,
  ITEM   DOM_FK NOT NULL REFERENCES SYS_REP_Shared (UID),
  Flags  INTEGER,
  PRIMARY KEY (REPORT, ITEM)
);

CREATE TABLE SYS_REP_Roles (
  Report DOM_FK NOT NULL REFERENCES SYS_REP_Aruanne (UID) ON DELETE CASCADE,
  Roll   DOM_FK NOT NULL REFERENCES SYS_Role (UID) ON DELETE CASCADE,
  PRIMARY KEY (Report, Roll)
);

-- Report settings per database user (UserName exactly as CURRENT_USER gives it).
CREATE TABLE SYS_REP_Params (
  UID      INTEGER NOT NULL PRIMARY KEY,
  UserName VARCHAR(63) NOT NULL,
  Report   DOM_FK NOT NULL REFERENCES SYS_REP_Aruanne (UID) ON DELETE CASCADE,
  Setup    DOM_STREAM,
  CONSTRAINT UQ_REP_Params UNIQUE (UserName, Report)
);

EXECUTE PROCEDURE SYS_MakeUidTriggers;

-- The connected user's report settings; a settings row has its report's identity.
CREATE VIEW VIEW_User_Rep_Params (UID, Report, Setup) AS
  SELECT p.Report, p.Report, p.Setup
  FROM SYS_REP_Params p
  WHERE p.UserName = CURRENT_USER;

SET TERM ^ ;

-- Writing through the view writes the connected user's row: an insert of a report that
-- already has settings replaces them.
CREATE TRIGGER VIEW_User_Rep_Params_W FOR VIEW_User_Rep_Params
  ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 0 AS
BEGIN
  IF (DELETING) THEN
    DELETE FROM SYS_REP_Params WHERE UserName = CURRENT_USER AND Report = OLD.Report;
  ELSE
    UPDATE OR INSERT INTO SYS_REP_Params (UserName, Report, Setup)
      VALUES (CURRENT_USER, NEW.Report, NEW.Setup)
      MATCHING (UserName, Report);
END^

SET TERM ; ^
