-- Who may change saved filters, decided by the database: a user changes and deletes only
-- the filters (and static-list members) that the user owns; the administrator is whoever
-- holds the administrator's database role QOR_ROLE_1 (and the server's SYSDBA), not a
-- user of a certain name. Rows without owner (shared) are the administrator's to change.

CREATE EXCEPTION EXP_FilterOigus 'Filtrit saab muuta ainult selle omanik või administraator';
GRANT USAGE ON EXCEPTION EXP_FilterOigus TO PUBLIC;

SET TERM ^ ;

-- True for SYSDBA and for a user granted the administrator's role (connected with it or not).
CREATE FUNCTION SYS_IsAdministrator RETURNS BOOLEAN AS
BEGIN
  RETURN CURRENT_USER = 'SYSDBA' OR CURRENT_ROLE = 'QOR_ROLE_1'
      OR EXISTS (SELECT 1 FROM RDB$USER_PRIVILEGES p
                 WHERE p.RDB$RELATION_NAME = 'QOR_ROLE_1' AND p.RDB$PRIVILEGE = 'M'
                   AND p.RDB$USER = CURRENT_USER AND p.RDB$USER_TYPE = 8);
END^

-- True when Owner is the SYS_User row of the connected user (VIEW_User_Self).
CREATE FUNCTION SYS_IsCurrentUser (Owner INTEGER) RETURNS BOOLEAN AS
BEGIN
  RETURN Owner IS NOT NULL AND EXISTS (SELECT 1 FROM VIEW_User_Self s WHERE s.UID = :Owner);
END^

-- A new filter may name only its creator as owner; a filter is changed and deleted only by
-- its owner or the administrator, and only the administrator gives it another owner.
CREATE TRIGGER TAB_Filter_Oigus FOR TAB_Filter ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 2 AS
BEGIN
  IF (SYS_IsAdministrator()) THEN EXIT;
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.Owner IS NOT NULL AND NOT SYS_IsCurrentUser(NEW.Owner)) THEN EXCEPTION EXP_FilterOigus;
    EXIT;
  END
  IF (NOT SYS_IsCurrentUser(OLD.Owner)) THEN EXCEPTION EXP_FilterOigus;
  IF (UPDATING) THEN
    IF (NEW.Owner IS DISTINCT FROM OLD.Owner) THEN EXCEPTION EXP_FilterOigus;
END^

-- The members of a static list follow the list's rights. A member that goes with its list or
-- with its person, contract or annex (a cascade: that row is gone already) is let go.
CREATE TRIGGER TAB_FilterItems_Oigus FOR TAB_FilterItems ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 2 AS
  DECLARE FilterOwner INTEGER;
BEGIN
  IF (SYS_IsAdministrator()) THEN EXIT;
  IF (DELETING) THEN
  BEGIN
    IF (NOT EXISTS (SELECT 1 FROM TAB_Filter f WHERE f.UID = OLD.FilterID)) THEN EXIT;
    IF (OLD.Isik IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TAB_Isik i WHERE i.UID = OLD.Isik)) THEN EXIT;
    IF (OLD.Tooleping IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TAB_Tooleping t WHERE t.UID = OLD.Tooleping)) THEN EXIT;
    IF (OLD.LepLisa IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TAB_ToolepLisa l WHERE l.UID = OLD.LepLisa)) THEN EXIT;
  END
  IF (NOT INSERTING) THEN
  BEGIN
    SELECT f.Owner FROM TAB_Filter f WHERE f.UID = OLD.FilterID INTO :FilterOwner;
    IF (NOT SYS_IsCurrentUser(FilterOwner)) THEN EXCEPTION EXP_FilterOigus;
  END
  IF (NOT DELETING) THEN
  BEGIN
    FilterOwner = NULL;
    SELECT f.Owner FROM TAB_Filter f WHERE f.UID = NEW.FilterID INTO :FilterOwner;
    IF (NOT SYS_IsCurrentUser(FilterOwner)) THEN EXCEPTION EXP_FilterOigus;
  END
END^

SET TERM ; ^

-- The filters the connected user may use: shared ones (no owner), the user's own, and all
-- of them for the administrator (by his role, whatever his name).
CREATE VIEW VIEW_User_Filters (UID, Category, Name, BOClass, BLR, IsStatic, Owner) AS
  SELECT f.UID, f.Category, f.Name, f.BOClass, f.BLR, f.IsStatic, f.Owner
  FROM TAB_Filter f
  WHERE f.Owner IS NULL OR SYS_IsCurrentUser(f.Owner) OR SYS_IsAdministrator();

GRANT SELECT ON SYS_User TO FUNCTION SYS_IsCurrentUser;
-- The owner of a new filter is looked up for every user, not only for those whose role can read users.
GRANT SELECT ON SYS_User TO TRIGGER TAB_Filter_Owner;
GRANT EXECUTE ON FUNCTION SYS_IsAdministrator TO PUBLIC;
GRANT EXECUTE ON FUNCTION SYS_IsCurrentUser TO PUBLIC;
GRANT EXECUTE ON FUNCTION SYS_IsAdministrator TO TRIGGER TAB_Filter_Oigus;
GRANT EXECUTE ON FUNCTION SYS_IsCurrentUser TO TRIGGER TAB_Filter_Oigus;
GRANT EXECUTE ON FUNCTION SYS_IsAdministrator TO TRIGGER TAB_FilterItems_Oigus;
GRANT EXECUTE ON FUNCTION SYS_IsCurrentUser TO TRIGGER TAB_FilterItems_Oigus;
GRANT SELECT ON TAB_Filter TO TRIGGER TAB_FilterItems_Oigus;
GRANT SELECT ON TAB_Isik TO TRIGGER TAB_FilterItems_Oigus;
GRANT SELECT ON TAB_Tooleping TO TRIGGER TAB_FilterItems_Oigus;
GRANT SELECT ON TAB_ToolepLisa TO TRIGGER TAB_FilterItems_Oigus;
GRANT EXECUTE ON FUNCTION SYS_IsAdministrator TO VIEW VIEW_User_Filters;
GRANT EXECUTE ON FUNCTION SYS_IsCurrentUser TO VIEW VIEW_User_Filters;

EXECUTE PROCEDURE SYS_GrantAdministrator;
