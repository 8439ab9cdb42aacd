#pragma once

#include <QString>

#include "book/Names.h"
