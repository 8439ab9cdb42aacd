#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A kind of file the open and save dialogs offer.
struct FileType {
    QString name;
    QString extensions; // ".ldg;.sql"
    QString typeCode;
    QString creatorCode;
    QString mimeType;
    QString identifier;
    QString conformsTo;
    bool imported = false;

    QStringList extensionList() const;
    bool accepts(const QString& fileName) const;
};

// The declared file types and the filters the dialogs pass ("kestolDoc;TEXT").
class FileTypeGroup1 {
  public:
    static void declare();
    static const FileType& KestolDoc();
    static const FileType& Text();
    static const FileType& Png();
    static const FileType& Jpeg();
    static const FileType& Any();
    static const QList<const FileType*>& pAllFileTypes();

    // The types a filter text selects: references by name (any letter case) or type code.
    static QList<const FileType*> select(const QString& filter);
    static bool filterAccepts(const QString& filter, const QString& fileName);
    // The filter in the form Qt's file dialogs take.
    static QString dialogFilter(const QString& filter);
    // A company file's path with ".ldg" added when it ends in none of the company file's
    // extensions, so the book is listed by File > Open.
    static QString withDocumentExtension(const QString& path);
    // The extension a company file is saved with, without its dot: "ldg".
    static QString documentSuffix();
};
