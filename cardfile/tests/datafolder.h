#pragma once

#include "tests/support/datafolder.h"

// A data folder with the folders the contact book expects.
class ContactBookFolder : public DataFolder
{
public:
    ContactBookFolder() : DataFolder({"Admini", "NOTATKI", "LOGO", "FONT", "DOKUMENTY"}) {}
};
