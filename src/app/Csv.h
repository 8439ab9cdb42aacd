#pragma once

// The CSV dialect lives with the book's text rules, so the book's exports write it too.
#include "book/Csv.h"
