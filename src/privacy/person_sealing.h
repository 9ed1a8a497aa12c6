#pragma once

// Makes the person's sealing the one the record sets use
// (engine/column_sealing.h): the columns of sealed_columns.h, opened under
// the signed-in keys, sealed under the signed-in key, each write's row seal
// kept. The journal's opening installs it before its first connection.
void InstallPersonSealing();
