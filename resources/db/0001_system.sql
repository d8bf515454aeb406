-- System tables and the named exceptions every part of the program relies on.

CREATE EXCEPTION EXP_PoleVaba 'Aeg ei ole vaba';
CREATE EXCEPTION EXP_KuuOnLukus 'Kuu on lukus';
CREATE EXCEPTION EXP_INVALID 'Vigased andmed';
CREATE EXCEPTION EXP_UM 'Kirje ei ole üheselt määratud';

-- Triggers and procedures raise them on behalf of every user.
GRANT USAGE ON EXCEPTION EXP_PoleVaba TO PUBLIC;
GRANT USAGE ON EXCEPTION EXP_KuuOnLukus TO PUBLIC;
GRANT USAGE ON EXCEPTION EXP_INVALID TO PUBLIC;
GRANT USAGE ON EXCEPTION EXP_UM TO PUBLIC;

-- Numbered system settings: UID is the setting number (not generated).
-- Row 2 holds the database structure version.
CREATE TABLE SYS_Params (
  UID     INTEGER NOT NULL PRIMARY KEY,
  PARINT  INTEGER,
  PARBLOB BLOB SUB_TYPE 0
);

INSERT INTO SYS_Params (UID, PARINT) VALUES (2, 84);
