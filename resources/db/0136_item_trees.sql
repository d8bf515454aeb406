-- The shape of a schedule item's tree that the month loads rely on: an activity carries the
-- contract and the day of its shift (whatever the writer sends), and a move of a shift to
-- another contract or day moves its activities along; a shift starts within -1..2159
-- minutes of its day and lasts 0..2160 minutes, so it reaches at most two days past its
-- own: EXP_INVALID "@3@AlgMinut@<value>@" or "@3@Kestus@<value>@" otherwise.

SET TERM ^ ;

CREATE TRIGGER TAB_Graafik_Puu FOR TAB_Graafik ACTIVE BEFORE INSERT OR UPDATE POSITION 0 AS
BEGIN
  IF (NEW.Parent IS NOT NULL) THEN
    SELECT P.Tooleping, P.Kuupaev FROM TAB_Graafik P WHERE P.UID = NEW.Parent INTO NEW.Tooleping, NEW.Kuupaev;
  ELSE IF (COALESCE(NEW.AlgMinut, -1) NOT BETWEEN -1 AND 2159) THEN
    EXCEPTION EXP_INVALID '@3@AlgMinut@' || NEW.AlgMinut || '@';
  ELSE IF (COALESCE(NEW.Kestus, 0) NOT BETWEEN 0 AND 2160) THEN
    EXCEPTION EXP_INVALID '@3@Kestus@' || NEW.Kestus || '@';
END^

CREATE TRIGGER TAB_Graafik_Tegevused FOR TAB_Graafik ACTIVE AFTER UPDATE POSITION 0 AS
BEGIN
  IF (NEW.Tooleping IS DISTINCT FROM OLD.Tooleping OR NEW.Kuupaev IS DISTINCT FROM OLD.Kuupaev) THEN
    UPDATE TAB_Graafik SET Tooleping = NEW.Tooleping, Kuupaev = NEW.Kuupaev WHERE Parent = NEW.UID;
END^

SET TERM ; ^

GRANT SELECT ON TAB_Graafik TO TRIGGER TAB_Graafik_Puu;
GRANT SELECT, UPDATE ON TAB_Graafik TO TRIGGER TAB_Graafik_Tegevused;
