-- A program user without a static list keeps URN NULL: the program's user object says
-- "none" with 0, which is no filter's identity.

SET TERM ^ ;

CREATE TRIGGER SYS_User_URN FOR SYS_User ACTIVE BEFORE INSERT OR UPDATE POSITION 2 AS
BEGIN
  IF (NEW.URN = 0) THEN NEW.URN = NULL;
END^

SET TERM ; ^
