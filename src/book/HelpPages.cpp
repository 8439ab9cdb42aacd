/*
 * Holds the fixed help contents and turns the text of a list row into the address of its page.
 * helpPageAddress() checks the base with isHelpBase(), reduces the row text with helpPageName(),
 * then joins base, encoded name and ".html". isInHelpFolder() works the other way and decides
 * whether a given address lies under such a base. Page addresses come from the row text alone, so
 * renaming a table entry also changes the page it opens.
 */
#include "book/HelpPages.h"

#include "book/Text.h"

const QList<HelpTopic>& helpTopics() {
    // Built on the first call and shared afterwards, so the returned reference stays valid. A
    // subtopic name may stand under two topics, as "Entering Addresses" does; both rows lead to
    // one page because the address leaves the topic out.
    static const QList<HelpTopic> topics{
        {QStringLiteral("Personalizing Kestol"),
         {QStringLiteral("Identification"), QStringLiteral("Preferences")}},
        {QStringLiteral("Creating Accounts"),
         {QStringLiteral("Account Chart"), QStringLiteral("Account Types"), QStringLiteral("Asset Accounts"),
          QStringLiteral("Liability Accounts"), QStringLiteral("Capital Accounts"),
          QStringLiteral("Income Accounts"), QStringLiteral("Purchasing Accounts"),
          QStringLiteral("Operating Expenses"), QStringLiteral("Payroll Accounts"),
          QStringLiteral("Other Income"), QStringLiteral("Other Expenses")}},
        {QStringLiteral("Entering Transactions"),
         {QStringLiteral("Deposits"), QStringLiteral("Checks"), QStringLiteral("Cash and Receipts"),
          QStringLiteral("Invoice Entry"), QStringLiteral("Purchase Entry"), QStringLiteral("General Entry"),
          QStringLiteral("Payroll Entry"), QStringLiteral("Editing Transactions"),
          QStringLiteral("Importing Files")}},
        {QStringLiteral("Bank Reconcilement"),
         {QStringLiteral("Bank Balance"), QStringLiteral("Clearing Transactions"),
          QStringLiteral("Reconcilement Report")}},
        {QStringLiteral("Invoices & Receivables"),
         {QStringLiteral("Invoice Accounts"), QStringLiteral("Entering Addresses"),
          QStringLiteral("Invoice Entry"), QStringLiteral("Price List"), QStringLiteral("Sales Tax"),
          QStringLiteral("Receivables Reports")}},
        {QStringLiteral("Purchases & Payables"),
         {QStringLiteral("Purchase Accounts"), QStringLiteral("Entering Addresses"),
          QStringLiteral("Purchase Entry"), QStringLiteral("Price List"),
          QStringLiteral("Payables Reports")}},
        {QStringLiteral("General Form Entry"),
         {QStringLiteral("Beginning Balances"), QStringLiteral("Adjusting Entries")}},
        {QStringLiteral("Payroll Accounting"),
         {QStringLiteral("Payroll Preferences"), QStringLiteral("Payroll Accounts"),
          QStringLiteral("Employee Data"), QStringLiteral("Payroll Entry"), QStringLiteral("Payroll Reports"),
          QStringLiteral("Monthly Entries")}},
        {QStringLiteral("Sorting and Finding"),
         {QStringLiteral("Sorting"), QStringLiteral("Finding"), QStringLiteral("Querying")}},
        {QStringLiteral("Reports and Printing"),
         {QStringLiteral("Monthly Detail"), QStringLiteral("Receivables Reports"),
          QStringLiteral("Payables Reports"), QStringLiteral("Payroll Reports"),
          QStringLiteral("Trial Balance"), QStringLiteral("Balance Sheet"),
          QStringLiteral("Income Statement"), QStringLiteral("Monthly Budget"),
          QStringLiteral("Dynamic Budget")}},
    };
    return topics;
}

int helpTopicIndex(const QString& rowText) {
    const QList<HelpTopic>& topics = helpTopics();
    for (int i = 0; i < topics.size(); ++i)
        if (textEq(rowText, topics.at(i).title)) return i;
    return -1;
}

QString subtopicRowText(const QString& name) {
    return QStringLiteral("  ") + name;
}

QString helpInstructions() {
    return QStringLiteral(
        "*  Click triangles to view subtopics.\n\n*  Click subtopics to learn more about them.\n\n");
}

QString helpPageName(const QString& rowText) {
    // One leading blank marks a subtopic row, and two characters are dropped to match the prefix
    // from subtopicRowText(): "  Deposits" gives "Deposits". Change the two together.
    QString name = rowText.startsWith(u' ') ? rowText.mid(2) : rowText;
    if (textEq(name, u"Other Income") || textEq(name, u"Other Expenses"))
        name = QStringLiteral("Other Items");
    return name;
}

QString builtInHelpBase() {
    return QStringLiteral("qrc:/help/");
}

bool isHelpBase(const QString& base) {
    // Accepted by exact text first, since its qrc scheme and missing host would fail the https
    // conditions below.
    if (base == builtInHelpBase()) return true;
    const QUrl url(base, QUrl::StrictMode);
    // The page name is appended to the base as plain text, so without the closing slash a path of
    // "/help" would give "/helpDeposits.html", and after a query or fragment the name would not
    // reach the path at all.
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty() && url.path().endsWith(u'/') &&
           !url.hasQuery() && !url.hasFragment() && url.userInfo().isEmpty();
}

QUrl helpPageAddress(const QString& base, const QString& rowText) {
    if (!isHelpBase(base)) return {};
    // Encoding keeps blanks and reserved characters inside the file name: "Invoices & Receivables"
    // becomes "Invoices%20%26%20Receivables".
    const QByteArray encoded = QUrl::toPercentEncoding(helpPageName(rowText));
    return QUrl(base + QString::fromLatin1(encoded) + QStringLiteral(".html"), QUrl::StrictMode);
}

bool isInHelpFolder(const QUrl& address, const QString& base) {
    if (!isHelpBase(base) || !address.isValid()) return false;
    const QUrl folder(base);
    // 443 stands in when no port is written, so an https address with an explicit 443 matches a
    // base without one.
    if (address.scheme() != folder.scheme() || !textEq(address.host(), folder.host()) ||
        address.port(443) != folder.port(443) || !address.userInfo().isEmpty())
        return false;
    // Compared on the decoded, cleaned path, so "../" cannot climb out of the folder.
    const QString path = address.adjusted(QUrl::NormalizePathSegments).path();
    // path() returns decoded text, so a "..%2F" that was no path segment of its own during
    // normalizing can show up here as "/../" and is refused.
    return path.startsWith(folder.path()) && !path.contains(QStringLiteral("/../"));
}
