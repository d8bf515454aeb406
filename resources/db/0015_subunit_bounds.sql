-- Nested-set bounds of the subunit tree (Lft, Rgt): an item's subtree is every subunit
-- whose Lft lies between the item's Lft and Rgt. They are renumbered from the roots (in
-- UID order) whenever a subunit is added, removed or moved; items caught in a cycle of
-- parents are not reached from a root and keep no bounds. Only the renumbering writes
-- them: the bounds a program writes with a row (possibly stale) are ignored.

SET TERM ^ ;

CREATE PROCEDURE SYS_AllyksusBoundsOf (Node INTEGER, Lft INTEGER) RETURNS (Rgt INTEGER) AS
  DECLARE child INTEGER;
  DECLARE n INTEGER;
BEGIN
  n = Lft + 1;
  FOR SELECT UID FROM TAB_Allyksus WHERE Parent = :Node ORDER BY UID INTO :child DO
  BEGIN
    EXECUTE PROCEDURE SYS_AllyksusBoundsOf(:child, :n) RETURNING_VALUES :n;
    n = n + 1;
  END
  Rgt = n;
  UPDATE TAB_Allyksus SET Lft = :Lft, Rgt = :Rgt
    WHERE UID = :Node AND (Lft IS DISTINCT FROM :Lft OR Rgt IS DISTINCT FROM :Rgt);
END^

CREATE PROCEDURE SYS_AllyksusBounds AS
  DECLARE root INTEGER;
  DECLARE n INTEGER = 1;
BEGIN
  RDB$SET_CONTEXT('USER_TRANSACTION', 'ALLYKSUS_BOUNDS', '1');
  -- Rows whose bounds stay as they are are not written.
  FOR SELECT UID FROM TAB_Allyksus WHERE Parent IS NULL ORDER BY UID INTO :root DO
  BEGIN
    EXECUTE PROCEDURE SYS_AllyksusBoundsOf(:root, :n) RETURNING_VALUES :n;
    n = n + 1;
  END
  -- Items no root reaches (a cycle of parents) lose theirs.
  UPDATE TAB_Allyksus SET Lft = NULL, Rgt = NULL
    WHERE (Lft IS NOT NULL OR Rgt IS NOT NULL)
      AND UID NOT IN (WITH RECURSIVE R AS (SELECT UID FROM TAB_Allyksus WHERE Parent IS NULL
                                           UNION ALL
                                           SELECT A.UID FROM TAB_Allyksus A JOIN R ON A.Parent = R.UID)
                      SELECT UID FROM R);
  RDB$SET_CONTEXT('USER_TRANSACTION', 'ALLYKSUS_BOUNDS', NULL);
END^

CREATE TRIGGER TAB_Allyksus_KeepBounds FOR TAB_Allyksus ACTIVE BEFORE INSERT OR UPDATE POSITION 10 AS
BEGIN
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'ALLYKSUS_BOUNDS') IS NULL) THEN
  BEGIN
    IF (INSERTING) THEN
    BEGIN
      NEW.Lft = NULL;
      NEW.Rgt = NULL;
    END
    ELSE
    BEGIN
      NEW.Lft = OLD.Lft;
      NEW.Rgt = OLD.Rgt;
    END
  END
END^

CREATE TRIGGER TAB_Allyksus_Bounds FOR TAB_Allyksus ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  IF (INSERTING OR DELETING OR NEW.Parent IS DISTINCT FROM OLD.Parent) THEN
    EXECUTE PROCEDURE SYS_AllyksusBounds;
END^

SET TERM ; ^

GRANT UPDATE, SELECT ON TAB_Allyksus TO PROCEDURE SYS_AllyksusBoundsOf;
GRANT EXECUTE ON PROCEDURE SYS_AllyksusBoundsOf TO PROCEDURE SYS_AllyksusBoundsOf;
GRANT UPDATE, SELECT ON TAB_Allyksus TO PROCEDURE SYS_AllyksusBounds;
GRANT EXECUTE ON PROCEDURE SYS_AllyksusBoundsOf TO PROCEDURE SYS_AllyksusBounds;
GRANT EXECUTE ON PROCEDURE SYS_AllyksusBounds TO TRIGGER TAB_Allyksus_Bounds;
