-- A report inserted under an identity of its own (the program's built-in reports are
-- registered as 1..21 and 1001..1003) moves the generator of new reports past it, so that
-- a report drawing its identity never meets one that is taken.

SET TERM ^ ;

CREATE TRIGGER SYS_REP_Aruanne_Gen FOR SYS_REP_Aruanne ACTIVE AFTER INSERT POSITION 0 AS
  DECLARE drawn BIGINT;
BEGIN
  drawn = GEN_ID(GEN_SYS_REP_Aruanne, 0);
  IF (NEW.UID > drawn) THEN
    drawn = GEN_ID(GEN_SYS_REP_Aruanne, NEW.UID - drawn);
END^

SET TERM ; ^

GRANT USAGE ON SEQUENCE GEN_SYS_REP_Aruanne TO TRIGGER SYS_REP_Aruanne_Gen;
