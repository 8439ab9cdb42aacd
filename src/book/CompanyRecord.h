#pragma once

#include <QString>
#include <array>

// The company record of a book (Book::entityData): six fields separated by TAB, numbered
// from 1: name, street address, city/state line, telephone, e-mail address, web site.
// The empty record means the book has none.
inline constexpr int CompanyFieldCount = 6;
using CompanyFields = std::array<QString, CompanyFieldCount>;

// The six fields of a record: a field the record lacks is empty, fields after the sixth
// are not read.
CompanyFields splitCompanyRecord(const QString& record);
// The record of six fields; a TAB, carriage return or line feed inside a field becomes a
// blank, so the record never breaks. Six empty fields give five TABs.
QString joinCompanyRecord(const CompanyFields& fields);
