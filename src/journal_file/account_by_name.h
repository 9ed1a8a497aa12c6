#pragma once
#include <QString>

class Recordset;

// Moves users (the login list, statement 1) to the first account of that
// name, letter case aside, in list order; NoMatch when there is none. The
// seed row "New User" is no account: a user named "new user" finds their own.
// Sign-in, new accounts and the tools all find an account this way.
void FindAccount(Recordset& users, const QString& name);
