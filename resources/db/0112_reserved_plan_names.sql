-- The plan names of identity 1 ("Plaan", the current plan) and 2 ("Graafik") are the
-- program's own: every path that deletes a plan name is refused for them with
-- EXP_PlaaniNimi, whose message names the plan name and says why.

CREATE EXCEPTION EXP_PlaaniNimi 'Planeeringu nime ei saa kustutada';
GRANT USAGE ON EXCEPTION EXP_PlaaniNimi TO PUBLIC;

SET TERM ^ ;

CREATE TRIGGER TAB_GrSnapshotName_Kaitse FOR TAB_GrSnapshotName ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  IF (OLD.UID IN (1, 2)) THEN
    EXCEPTION EXP_PlaaniNimi 'Planeeringu nime "' || COALESCE(OLD.Name, '') || '" ei saa kustutada: programm kasutab seda';
END^

SET TERM ; ^
