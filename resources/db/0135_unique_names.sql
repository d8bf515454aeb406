-- Names and codes by which users and imports pick a register row. A UNIQUE constraint of
-- one column makes the business objects refuse a taken value ("Nimi "x" on juba
-- kasutusel", "Kood "x" on juba kasutusel") before the save; a NOT NULL code makes them
-- refuse an empty one ("Kood peab olema määratud"). An empty code is stored as NULL, so
-- a unique code column still takes any number of rows without a code.
-- Not here: holidays and special days (a name repeats in other calendars and on other
-- dates), positions and subunits (a name repeats under other parents), analytics codes
-- (unique within their class only, which the class checks itself), filters, markings,
-- routines and groupings (per owner), persons.

ALTER TABLE TAB_Tasuliik ADD CONSTRAINT UQ_Tasuliik_Name UNIQUE (Name);
ALTER TABLE TAB_Tasuliik ADD CONSTRAINT UQ_Tasuliik_ExtID UNIQUE (ExtID);

ALTER TABLE TAB_Tooliik ADD CONSTRAINT UQ_Tooliik_Name UNIQUE (Name);
ALTER TABLE TAB_Tooliik ADD CONSTRAINT UQ_Tooliik_Tahis UNIQUE (Tahis);

ALTER TABLE TAB_LisatasuLiik ADD CONSTRAINT UQ_LisatasuLiik_Name UNIQUE (Name);
ALTER TABLE TAB_LisatasuLiik ADD CONSTRAINT UQ_LisatasuLiik_ExtID UNIQUE (ExtID);

ALTER TABLE TAB_AnalKlass ADD CONSTRAINT UQ_AnalKlass_Name UNIQUE (Name);

ALTER TABLE TAB_GrSnapshotName ADD CONSTRAINT UQ_GrSnapshotName_Name UNIQUE (Name);

ALTER TABLE TAB_TyypGrCategory ADD CONSTRAINT UQ_TyypGrCategory_Name UNIQUE (Name);
ALTER TABLE TAB_TyypPCategory ADD CONSTRAINT UQ_TyypPCategory_Name UNIQUE (Name);
ALTER TABLE TAB_FilterCategory ADD CONSTRAINT UQ_FilterCategory_Name UNIQUE (Name);

ALTER TABLE TAB_Kalender ADD CONSTRAINT UQ_Kalender_Name UNIQUE (Name);
ALTER TABLE TAB_PyhaLiik ADD CONSTRAINT UQ_PyhaLiik_Name UNIQUE (Name);

ALTER TABLE TAB_NrmHMeetod ADD CONSTRAINT UQ_NrmHMeetod_Name UNIQUE (Name);
ALTER TABLE TAB_TooHMeetod ADD CONSTRAINT UQ_TooHMeetod_Name UNIQUE (Name);

-- An hour kind is known to the payroll by its code: it must have one.
ALTER TABLE TAB_TooHLiik ADD CONSTRAINT UQ_TooHLiik_Name UNIQUE (Name);
ALTER TABLE TAB_TooHLiik ADD CONSTRAINT UQ_TooHLiik_ExtID UNIQUE (ExtID);
ALTER TABLE TAB_TooHLiik ALTER ExtID SET NOT NULL;

ALTER TABLE TAB_Piirangud ADD CONSTRAINT UQ_Piirangud_Name UNIQUE (Name);

ALTER TABLE TAB_CalcVar ADD CONSTRAINT UQ_CalcVar_Name UNIQUE (Name);
ALTER TABLE TAB_CalcVar ADD CONSTRAINT UQ_CalcVar_ExtID UNIQUE (ExtID);

ALTER TABLE TAB_Tyypgraafik ADD CONSTRAINT UQ_Tyypgraafik_Nimi UNIQUE (Nimi);
ALTER TABLE TAB_Tyyppaev ADD CONSTRAINT UQ_Tyyppaev_Name UNIQUE (Name);

ALTER TABLE TAB_SynteesiDefinitsioon ADD CONSTRAINT UQ_SynteesiDefinitsioon_Name UNIQUE (Name);

ALTER TABLE SYS_Role ADD CONSTRAINT UQ_Role_Name UNIQUE (Name);
