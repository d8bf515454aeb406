--log:Andmebaasi uuendamine: 79 -> 80
--log:Programmi arvutatavad muutujad 1 kuni 10
-- The program's calculated variables 2, 3, 6 and 10 are added, and 4, 5, 8 and 9 take the
-- meaning reports and exports give them (4 and 5 the overtime balance at the start and end
-- of the month, 8 public-holiday hours, 9 planned hours) where they still hold what earlier
-- versions seeded. A row someone changed is left as it is and the log names it; a name
-- another row already has is given with the identity in brackets and the log says so.
SET TERM ^ ;
--cmd:logrows
EXECUTE BLOCK RETURNS (Teade VARCHAR(400)) AS
  DECLARE Id INTEGER;
  DECLARE Nimi VARCHAR(100);
  DECLARE Liik INTEGER;
  DECLARE Lipud INTEGER;
  DECLARE Allikas VARCHAR(64);
  DECLARE VanaNimi VARCHAR(100);
  DECLARE VanaLiik INTEGER;
  DECLARE OnNimi VARCHAR(100);
  DECLARE OnLiik INTEGER;
  DECLARE OnLipud INTEGER;
  DECLARE OnAllikas VARCHAR(64);
  DECLARE OnKood VARCHAR(100);
  DECLARE OnTHLiik INTEGER;
  DECLARE OnPikkus BIGINT;
  DECLARE Uus VARCHAR(100);
BEGIN
  -- The rows earlier versions seeded come first, so their old names are free for the new ones.
  FOR SELECT Id, Nimi, Liik, Lipud, Allikas, VanaNimi, VanaLiik FROM (
        SELECT 2 AS Id, CAST('Normtunnid' AS VARCHAR(100)) AS Nimi, 4 AS Liik, 0 AS Lipud,
               CAST('cvsGraafik' AS VARCHAR(64)) AS Allikas, CAST(NULL AS VARCHAR(100)) AS VanaNimi,
               CAST(NULL AS INTEGER) AS VanaLiik FROM RDB$DATABASE
        UNION ALL SELECT 3, 'Kuu ületunnid', 5, 0, 'cvsGraafik', NULL, NULL FROM RDB$DATABASE
        UNION ALL SELECT 4, 'Ületundide saldo kuu alguses', 5, 0, 'cvsGraafik', 'Kuu ületunnid', 5 FROM RDB$DATABASE
        UNION ALL SELECT 5, 'Ületundide saldo kuu lõpus', 5, 0, 'cvsGraafik', 'Perioodi ületunnid', 6 FROM RDB$DATABASE
        UNION ALL SELECT 6, 'Perioodi ületunnid', 6, 0, 'cvsGraafik', NULL, NULL FROM RDB$DATABASE
        UNION ALL SELECT 8, 'Riigipühade tunnid', 0, 1, 'cvsGraafik', 'Vahetuste arv', 2 FROM RDB$DATABASE
        UNION ALL SELECT 9, 'Planeeritud tunnid', 0, 0, 'cvsPlaan', 'Tööpäevade arv', 3 FROM RDB$DATABASE
        UNION ALL SELECT 10, 'Lisatasud', 8, 0, 'cvsLisatasu', NULL, NULL FROM RDB$DATABASE) s
      ORDER BY IIF(VanaNimi IS NULL, 1, 0), Id
      INTO :Id, :Nimi, :Liik, :Lipud, :Allikas, :VanaNimi, :VanaLiik DO
  BEGIN
    OnNimi = NULL;
    OnLiik = NULL;
    SELECT Name, VarType, COALESCE(Flags, 0), Source, ExtID, THLiik, OCTET_LENGTH(BLR) FROM TAB_CalcVar
      WHERE UID = :Id INTO :OnNimi, :OnLiik, :OnLipud, :OnAllikas, :OnKood, :OnTHLiik, :OnPikkus;
    IF (NOT EXISTS(SELECT 1 FROM TAB_CalcVar WHERE UID = :Id) OR (VanaNimi IS NOT NULL AND OnNimi = VanaNimi AND OnLiik = VanaLiik AND OnLipud = 0
        AND OnAllikas = 'cvsGraafik' AND COALESCE(OnKood, '') = '' AND OnTHLiik IS NULL
        AND COALESCE(OnPikkus, 0) = 0)) THEN
    BEGIN
      -- missing, or as an earlier version seeded it
      Uus = Nimi;
      IF (EXISTS(SELECT 1 FROM TAB_CalcVar WHERE Name = :Nimi AND UID <> :Id)) THEN
      BEGIN
        Uus = Nimi || ' (' || Id || ')';
        Teade = 'Arvutatav muutuja ' || Id || ' sai nimeks "' || Uus || '", sest nimi "' || Nimi
             || '" on juba teisel muutujal';
        SUSPEND;
      END
      UPDATE OR INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (:Id, :Uus, :Liik, :Lipud, :Allikas)
        MATCHING (UID);
    END
    ELSE IF (OnLiik IS DISTINCT FROM Liik OR OnLipud IS DISTINCT FROM Lipud OR OnAllikas IS DISTINCT FROM Allikas
             OR OnTHLiik IS NOT NULL) THEN
    BEGIN
      Teade = 'Arvutatav muutuja ' || Id || ' "' || COALESCE(OnNimi, '') || '" jäeti muutmata, sest seda on muudetud; '
           || 'aruanded ja ekspordid ootavad siin muutujat "' || Nimi || '"';
      SUSPEND;
    END
  END
END^
SET TERM ; ^
--log:Valmis!
