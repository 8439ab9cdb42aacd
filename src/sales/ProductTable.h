#pragma once

#include "book/Products.h"
#include "storage/BookIO.h"
