--log:Andmebaasi uuendamine: 80 -> 81
--log:Programmi kasutaja leitakse ka suurtähtedes andmebaasi kasutajanime järgi
-- The connected user's row (VIEW_User_Self, resources/db/0030_users.sql): the name exactly
-- as the server spells the account, or for an account the server keeps in upper case and
-- that holds a program role the row whose name in upper case it is. The filter rules ask the
-- view. The objects keep the rights granted to and on them.
ALTER VIEW VIEW_User_Self (UID, UserName, Setup, UR, URN, ACC) AS
  SELECT u.UID, u.UserName, u.Setup, u.UR, u.URN, u.ACC FROM SYS_User u
  WHERE u.UserName = CURRENT_USER
     OR (CURRENT_USER = UPPER(CURRENT_USER) AND UPPER(TRIM(u.UserName)) = CURRENT_USER
         AND EXISTS (SELECT 1 FROM RDB$USER_PRIVILEGES p WHERE p.RDB$USER = CURRENT_USER AND p.RDB$USER_TYPE = 8
                     AND p.RDB$PRIVILEGE = 'M' AND p.RDB$RELATION_NAME STARTING WITH 'QOR_ROLE_'));
COMMIT WORK;
SET TERM ^ ;
ALTER TRIGGER TAB_Filter_Owner AS
BEGIN
  IF (NEW.Owner IS NULL) THEN
    NEW.Owner = (SELECT s.UID FROM VIEW_User_Self s);
END^
ALTER FUNCTION SYS_IsCurrentUser (Owner INTEGER) RETURNS BOOLEAN AS
BEGIN
  RETURN Owner IS NOT NULL AND EXISTS (SELECT 1 FROM VIEW_User_Self s WHERE s.UID = :Owner);
END^
SET TERM ; ^
--log:Valmis!
