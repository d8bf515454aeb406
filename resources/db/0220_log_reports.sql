-- What the built-in log reports read. LOG_InOut: one row per login (Olek 1) and logout
-- (Olek 0) of a connection (ConID), written by the database's connect and disconnect
-- triggers beside those of SYS_Connection: the program user by the connection's name
-- (NULL for a database user who is no program user), the client's address and process,
-- and the moment. logGraafik: the schedule log (SYS_Log_Graafik) with the program user
-- and the operation as numbers.

CREATE TABLE LOG_InOut (
  UserID   INTEGER,
  ClientIP VARCHAR(255),
  ConID    BIGINT NOT NULL,
  Olek     SMALLINT NOT NULL,
  Rem_Prc  VARCHAR(255),
  Hetk     TIMESTAMP NOT NULL
);
CREATE INDEX IX_LOG_InOut_Hetk ON LOG_InOut (Hetk);

SET TERM ^ ;

-- A row of LOG_InOut for the current connection; a failure to log never stops a login or
-- a logout.
CREATE PROCEDURE LOG_InOut_Write (Olek SMALLINT) AS
BEGIN
  INSERT INTO LOG_InOut (UserID, ClientIP, ConID, Olek, Rem_Prc, Hetk)
    VALUES ((SELECT UID FROM SYS_User WHERE UPPER(TRIM(UserName)) = UPPER(TRIM(CURRENT_USER))),
            SUBSTRING(RDB$GET_CONTEXT('SYSTEM', 'CLIENT_ADDRESS') FROM 1 FOR 255), CURRENT_CONNECTION, :Olek,
            SUBSTRING(RDB$GET_CONTEXT('SYSTEM', 'CLIENT_PROCESS') FROM 1 FOR 255), CURRENT_TIMESTAMP);
  WHEN ANY DO
    EXIT;
END^

CREATE TRIGGER LOG_InOut_On ACTIVE ON CONNECT POSITION 10 AS
BEGIN
  EXECUTE PROCEDURE LOG_InOut_Write(1);
END^

CREATE TRIGGER LOG_InOut_Off ACTIVE ON DISCONNECT POSITION 10 AS
BEGIN
  EXECUTE PROCEDURE LOG_InOut_Write(0);
END^

-- The schedule log's rows, each argument narrowing when it is not NULL: the contract, the
-- schedule days pKuupaevAlates..pKuupaevKuni (day numbers), the program user, and the
-- moment of the change from pHetkAlates up to before pHetkKuni ("yyyy-mm-dd" texts). Op:
-- 1 insert, 2 update, 3 delete.
CREATE PROCEDURE logGraafik (pTooleping INTEGER, pKuupaevAlates INTEGER, pKuupaevKuni INTEGER, pKasutaja INTEGER,
                             pHetkAlates VARCHAR(30), pHetkKuni VARCHAR(30))
RETURNS (ActionID INTEGER, UserID INTEGER, Op SMALLINT, Hetk TIMESTAMP, GrItmID INTEGER, Parent INTEGER,
         Tooleping INTEGER, Tooliik INTEGER, Tasuliik INTEGER, Allyksus INTEGER, Kuupaev INTEGER, AlgMinut INTEGER,
         Kestus INTEGER) AS
  DECLARE alates TIMESTAMP;
  DECLARE kuni TIMESTAMP;
BEGIN
  alates = CAST(pHetkAlates AS TIMESTAMP);
  kuni = CAST(pHetkKuni AS TIMESTAMP);
  FOR SELECT l.UID, u.UID, DECODE(l.Toiming, 'I', 1, 'U', 2, 3), l.Muudetud, l.GrItem, l.ParentID, l.Tooleping,
             l.TooliikID, l.TasuliikID, l.AllyksusID, l.Kuupaev, l.AlgMinut, l.Kestus
        FROM SYS_Log_Graafik l
        LEFT JOIN SYS_User u ON UPPER(TRIM(u.UserName)) = UPPER(TRIM(l.Kasutaja))
       WHERE (:pTooleping IS NULL OR l.Tooleping = :pTooleping)
         AND (:pKuupaevAlates IS NULL OR l.Kuupaev >= :pKuupaevAlates)
         AND (:pKuupaevKuni IS NULL OR l.Kuupaev <= :pKuupaevKuni)
         AND (:pKasutaja IS NULL OR u.UID = :pKasutaja)
         AND (:alates IS NULL OR l.Muudetud >= :alates)
         AND (:kuni IS NULL OR l.Muudetud < :kuni)
        INTO :ActionID, :UserID, :Op, :Hetk, :GrItmID, :Parent, :Tooleping, :Tooliik, :Tasuliik, :Allyksus, :Kuupaev,
             :AlgMinut, :Kestus
  DO
    SUSPEND;
END^

SET TERM ; ^

GRANT SELECT ON SYS_User TO PROCEDURE LOG_InOut_Write;
GRANT INSERT ON LOG_InOut TO PROCEDURE LOG_InOut_Write;
GRANT EXECUTE ON PROCEDURE LOG_InOut_Write TO TRIGGER LOG_InOut_On;
GRANT EXECUTE ON PROCEDURE LOG_InOut_Write TO TRIGGER LOG_InOut_Off;
GRANT SELECT ON SYS_Log_Graafik TO PROCEDURE logGraafik;
GRANT SELECT ON SYS_User TO PROCEDURE logGraafik;

EXECUTE PROCEDURE SYS_GrantAdministrator;
