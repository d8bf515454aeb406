-- The program's open connections (SYS_Connection, one row per attachment) are written by
-- the database's own connect and disconnect triggers. Firebird 3 shows a user who is
-- neither SYSDBA, the database's owner nor logged in with the role RDB$ADMIN only its own
-- attachments, so the program counts these rows for the attachments it cannot see when it
-- needs to know whether anybody else is connected (the structure upgrade and SQL scripts
-- need exclusive use) and shows a user's count in the users register. A server that stops
-- without closing its attachments leaves rows behind: they count for no connection that
-- can tell their attachment is gone, and the administrator's connection removes them
-- (src/app/dm/connections.cpp); rows of a numbering that started again (a restored
-- database) go at the next connection, since live attachments never have a higher number
-- than the newest one.

SET TERM ^ ;

CREATE TRIGGER SYS_Connection_On ACTIVE ON CONNECT POSITION 0 AS
BEGIN
  DELETE FROM SYS_Connection WHERE AttID >= CURRENT_CONNECTION;
  INSERT INTO SYS_Connection (AttID, UserName, Since) VALUES (CURRENT_CONNECTION, CURRENT_USER, CURRENT_TIMESTAMP);
END^

CREATE TRIGGER SYS_Connection_Off ACTIVE ON DISCONNECT POSITION 0 AS
BEGIN
  DELETE FROM SYS_Connection WHERE AttID = CURRENT_CONNECTION;
END^

SET TERM ; ^

GRANT SELECT, INSERT, DELETE ON SYS_Connection TO TRIGGER SYS_Connection_On;
GRANT DELETE ON SYS_Connection TO TRIGGER SYS_Connection_Off;
GRANT SELECT ON SYS_Connection TO PUBLIC;

-- Upgrade steps and the administrator's SQL scripts change the structure: the
-- administrator's role may create, alter and drop the program's kinds of objects in a
-- database that another user (SYSDBA) created.
GRANT CREATE TABLE TO ROLE QOR_ROLE_1;
GRANT DROP ANY TABLE TO ROLE QOR_ROLE_1;
GRANT CREATE VIEW TO ROLE QOR_ROLE_1;
GRANT ALTER ANY VIEW TO ROLE QOR_ROLE_1;
GRANT DROP ANY VIEW TO ROLE QOR_ROLE_1;
GRANT CREATE PROCEDURE TO ROLE QOR_ROLE_1;
GRANT ALTER ANY PROCEDURE TO ROLE QOR_ROLE_1;
GRANT DROP ANY PROCEDURE TO ROLE QOR_ROLE_1;
GRANT CREATE FUNCTION TO ROLE QOR_ROLE_1;
GRANT ALTER ANY FUNCTION TO ROLE QOR_ROLE_1;
GRANT DROP ANY FUNCTION TO ROLE QOR_ROLE_1;
GRANT CREATE GENERATOR TO ROLE QOR_ROLE_1;
GRANT ALTER ANY GENERATOR TO ROLE QOR_ROLE_1;
GRANT DROP ANY GENERATOR TO ROLE QOR_ROLE_1;
GRANT CREATE EXCEPTION TO ROLE QOR_ROLE_1;
GRANT ALTER ANY EXCEPTION TO ROLE QOR_ROLE_1;
GRANT DROP ANY EXCEPTION TO ROLE QOR_ROLE_1;
GRANT CREATE DOMAIN TO ROLE QOR_ROLE_1;
GRANT ALTER ANY DOMAIN TO ROLE QOR_ROLE_1;
GRANT DROP ANY DOMAIN TO ROLE QOR_ROLE_1;

EXECUTE PROCEDURE SYS_GrantAdministrator;
