#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// The help topics and the address of each help page. A topic row holds its title; a
// subtopic row, inserted under its topic while the topic is expanded, holds two blanks
// and its name. Every row has a page: the help base location (an https folder address
// ending in "/"), the page name percent-encoded, then ".html".

struct HelpTopic {
    QString title;
    QStringList subtopics; // names, without the two leading blanks
};

// The ten topics in list order, each with its subtopics top to bottom.
const QList<HelpTopic>& helpTopics();
// The index in helpTopics() of the topic whose title is `rowText` (letter case aside);
// -1 for a subtopic row or any other text.
int helpTopicIndex(const QString& rowText);
// The text of a subtopic row.
QString subtopicRowText(const QString& name);

// The two lines the page area shows while no page is shown.
QString helpInstructions();

// The page name of a row: a subtopic row loses its two leading blanks; "Other Income"
// and "Other Expenses" share the page "Other Items".
QString helpPageName(const QString& rowText);
// The folder of help pages that comes inside the program, its default help location: the
// help works on a machine without a network.
QString builtInHelpBase();
// Whether `base` can serve help pages: the program's own help folder, or an absolute https
// address of a folder (ending in "/") naming a host.
bool isHelpBase(const QString& base);
// The address of a row's page under `base`; an invalid address when the base is not a
// help base.
QUrl helpPageAddress(const QString& base, const QString& rowText);
// Whether `address` lies inside the help folder at `base` (same scheme, host and port,
// its path below the base's folder).
bool isInHelpFolder(const QUrl& address, const QString& base);
