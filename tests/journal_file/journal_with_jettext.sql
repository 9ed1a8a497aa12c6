-- A journal as the program made it while its text columns named the
-- collation JETTEXT (only the program had it), with rows written since:
-- non-ASCII text, deleted rows, and an entry number handed out but never
-- written (the Entry counter is at 12, the last entry is 10). The database
-- password is the default one.
CREATE TABLE Privacy (
  PrivacyID INTEGER PRIMARY KEY AUTOINCREMENT,
  User TEXT COLLATE JETTEXT,
  Password TEXT COLLATE JETTEXT,
  Color LONG,
  LogOffLimit DOUBLE,
  BDate DATE,
  DisplayBio BOOLEAN,
  Printer TEXT COLLATE JETTEXT,
  Font TEXT COLLATE JETTEXT,
  Size DOUBLE,
  FontColor TEXT COLLATE JETTEXT,
  LastDate DATE,
  SecurityWarn DATE);
CREATE TABLE Person (
  PersonID INTEGER PRIMARY KEY AUTOINCREMENT,
  PersonName TEXT COLLATE JETTEXT,
  PersonNote TEXT COLLATE JETTEXT,
  PrivacyID LONG,
  Inactive BOOLEAN NOT NULL DEFAULT 0);
CREATE TABLE Category (
  CategoryID INTEGER PRIMARY KEY AUTOINCREMENT,
  CategoryName TEXT COLLATE JETTEXT,
  CategoryNote TEXT COLLATE JETTEXT,
  PrivacyID LONG,
  Inactive BOOLEAN NOT NULL DEFAULT 0);
CREATE TABLE Entry (
  EntryID INTEGER PRIMARY KEY AUTOINCREMENT,
  PrivacyID LONG,
  EntryDate DATE,
  EntryTime TEXT COLLATE JETTEXT,
  EntryTitle TEXT COLLATE JETTEXT NOT NULL,
  EntryDescription LONGTEXT COLLATE JETTEXT,
  EntryPersonID LONG,
  EntryCatID LONG,
  PRating DOUBLE,
  ERating DOUBLE,
  IRating DOUBLE,
  EntryLock BOOLEAN NOT NULL DEFAULT 0);
CREATE INDEX EntryByOwnerDate ON Entry(PrivacyID, EntryDate, EntryTime);
CREATE INDEX PersonByOwner ON Person(PrivacyID);
CREATE INDEX CategoryByOwner ON Category(PrivacyID);
-- What the file itself needs to know: the database password's hash and a
-- number that tells one delivered file from another.
CREATE TABLE DaybrookFile (PasswordHash TEXT NOT NULL, FileId TEXT NOT NULL);
INSERT INTO Privacy(PrivacyID, User) VALUES (1, 'New User');
INSERT INTO Person(PersonID, PersonName, PrivacyID, Inactive) VALUES (1, 'None', 1, 0);
INSERT INTO Category(CategoryID, CategoryName, PrivacyID, Inactive) VALUES (1, 'None', 1, 0);
INSERT INTO DaybrookFile(PasswordHash, FileId) VALUES (
  '$argon2id$v=19$m=65536,t=2,p=1$4O3DaQNTEJMF5CLLjcujaQ$J43bpqHfwqgqc9/LtN1F77a791EcPZactfZMAOOgxMY',
  '6f1c0d52-3b8e-4a57-9d43-0c2a7e51b9aa');
INSERT INTO Privacy(PrivacyID, User, Password, Color, LogOffLimit, BDate, DisplayBio, Font, Size,
                    FontColor, LastDate)
VALUES (2, 'Zoë', 'pw', 16777215, 15, '1970-05-04', 1, 'Liberation Serif', 12, '&H0&', '2002-03-01'),
       (3, 'émile', NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL);
INSERT INTO Person(PersonID, PersonName, PersonNote, PrivacyID, Inactive)
VALUES (2, 'Grand-mère', 'Sundays', 2, 0), (3, 'zed', NULL, 2, 0), (4, 'Ærøskøbing friends', '', 2, 1),
       (5, 'ÉCOLE', NULL, 3, 0);
INSERT INTO Category(CategoryID, CategoryName, CategoryNote, PrivacyID, Inactive)
VALUES (2, 'Straße', NULL, 2, 0), (3, 'dreams', 'at night', 2, 0), (4, 'Ωmega', NULL, 3, 1);
INSERT INTO Entry(EntryID, PrivacyID, EntryDate, EntryTime, EntryTitle, EntryDescription,
                  EntryPersonID, EntryCatID, PRating, ERating, IRating, EntryLock)
VALUES (1, 2, '2002-03-01', '0900', 'Café', '{\rtf1\ansi Caf\''e9\par }', 2, 2, 5, 5, 5, 0),
       (2, 2, '2002-03-01', 'Trip', 'zebra', NULL, 3, 3, 7.5, 2, 9, 1),
       (3, 2, '2002-03-01', 'Été', 'Ärger', '{\rtf1\ansi x\par }', 1, 1, 5, 5, 5, 0),
       (5, 3, '2002-03-02', '2130', 'école', NULL, 5, 1, NULL, NULL, NULL, 0),
       (8, 2, '2002-03-03', 'zz', 'Ωmega day', '', 4, 2, 1, 1, 1, 0),
       (10, 2, '2002-03-04', '1405', 'last', NULL, 1, 1, 5, 5, 5, 0);
UPDATE sqlite_sequence SET seq = 12 WHERE name = 'Entry';
