/*
 * Runs the task search on the local store in up to three SQL steps, one each for subject, body and
 * notes, built from the folded search words. Each step checks every word with instr(). When the
 * words yield full-text terms, a step first narrows its rows to those the word index holds plus
 * rows past its UPTO mark. TaskSearchRun executes the steps in order, one pooled statement at a
 * time, and skips tasks an earlier step already listed. SearchTasks drains a run in one call.
 */
#include "mainwindow/TaskSearch.h"

#include "lang/LanguageTable.h"
#include "mainwindow/TimeLeft.h"
#include "store/SearchFold.h"
#include "store/TADOQueryPool.h"

#include <limits>

namespace {

// The word index's query for one column: every letter-and-digit run of every word as a prefix.
// Empty when no word has one; the texts are then compared without the index.
QString indexQuery(const QString& column, const QStringList& words)
{
    QStringList terms;
    for (const QString& word : words)
        for (const QString& run : SearchRuns(word))
            terms.append(QStringLiteral("%1:%2*").arg(column, run.left(SuffixLength)));
    return terms.join(QLatin1Char(' '));
}

// Every word must be in the same column: one instr() per word, each word a parameter.
QString criterion(const QString& column, int wordCount)
{
    QString sql;
    for (int i = 0; i < wordCount; ++i)
        sql += QStringLiteral(" AND instr(%1, :W%2) > 0").arg(column).arg(i);
    return sql;
}

// The search table drives the join: a task row is read only when its texts match. The word index
// narrows down the rows it holds; rows it does not hold yet (WordIndex.h) are compared as they are.
QString taskSql(const QString& column, int wordCount, bool indexed)
{
    QString sql = TaskRowSelect +
                  QStringLiteral("FROM TASKSEARCH S CROSS JOIN TASKS T ON T.LOCALTASKID = S.LOCALTASKID "
                                 "WHERE (T.OWNERID = :ME) AND (T.TASKSTATUS <= 75)");
    if (indexed)
        sql += QStringLiteral(" AND S.LOCALTASKID IN (SELECT docid FROM TASKWORDS WHERE TASKWORDS MATCH :Q "
                              "UNION ALL SELECT LOCALTASKID FROM TASKSEARCH WHERE LOCALTASKID > "
                              "(SELECT UPTO FROM WORDINDEX WHERE NAME = 'TASKS'))");
    return sql + criterion(QStringLiteral("S.") + column, wordCount) +
           QStringLiteral(" ORDER BY T.LOCALTASKID");
}

// Only notes known to the service (NOTEID > 0), and only the user's own copies of them.
QString noteSql(int wordCount, bool indexed)
{
    QString sql = TaskRowSelect +
                  QStringLiteral("FROM TASKS T WHERE (T.OWNERID = :ME) AND (T.TASKSTATUS <= 75) AND "
                                 "T.TASKID IN (SELECT N.TASKID FROM NOTESEARCH N WHERE +N.OWNERID = :ME "
                                 "AND N.NOTEID > 0");
    if (indexed)
        sql += QStringLiteral(" AND N.LOCALNOTEID IN (SELECT docid FROM NOTEWORDS WHERE NOTEWORDS MATCH :Q "
                              "UNION ALL SELECT LOCALNOTEID FROM NOTESEARCH WHERE LOCALNOTEID > "
                              "(SELECT UPTO FROM WORDINDEX WHERE NAME = 'TASKNOTES'))");
    // The closing parenthesis ends the IN subquery opened in the base SQL.
    return sql + criterion(QStringLiteral("N.TASKNOTE"), wordCount) +
           QStringLiteral(") ORDER BY T.LOCALTASKID");
}

} // namespace

// Quotes toggle a mode where blanks join words and are themselves dropped, so a "b c" d gives a, b
// c and d. An unclosed quote runs to the end of the text.
QStringList TaskSearchWords(const QString& text)
{
    QStringList words;
    QString word;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && c.isSpace()) {
            if (!word.isEmpty())
                words.append(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.trimmed().isEmpty())
        words.append(word);
    QStringList folded;
    for (const QString& w : std::as_const(words))
        if (!w.trimmed().isEmpty())
            folded.append(FoldForSearch(w));
    return folded;
}

bool TaskSearchAllowed(const QString& text)
{
    // "a " trims to one character and is refused; "ab" is searched.
    return text.trimmed().size() >= 2;
}

QList<TaskListRow> SearchTasks(TADOQueryPool& queries, int ownerId, double gmtDelta, double nowLocal,
                               const TaskSearchRequest& request)
{
    TaskSearchRun run(queries, ownerId, gmtDelta, nowLocal, request);
    QList<TaskListRow> rows;
    while (!run.atEnd())
        rows.append(run.next(std::numeric_limits<int>::max()));
    return rows;
}

TaskSearchRun::TaskSearchRun(TADOQueryPool& queries, int ownerId, double gmtDelta, double nowLocal,
                             const TaskSearchRequest& request)
    : m_queries(queries), m_ownerId(ownerId), m_reader(gmtDelta, nowLocal)
{
    // Leaving m_steps empty makes atEnd true at once, so next returns nothing.
    if (!TaskSearchAllowed(request.text))
        return;
    m_words = TaskSearchWords(request.text);
    if (m_words.isEmpty())
        return;
    const int count = int(m_words.size());
    if (request.inTitle) {
        const QString match = indexQuery(QStringLiteral("TITLE"), m_words);
        // A step with an empty match gets SQL without :Q, which is why :Q is bound only when match
        // is set.
        m_steps.append({taskSql(QStringLiteral("TITLE"), count, !match.isEmpty()), match});
    }
    if (request.inComments) {
        const QString body = indexQuery(QStringLiteral("BODY"), m_words);
        m_steps.append({taskSql(QStringLiteral("BODY"), count, !body.isEmpty()), body});
        const QString notes = indexQuery(QStringLiteral("TASKNOTE"), m_words);
        m_steps.append({noteSql(count, !notes.isEmpty()), notes});
    }
}

TaskSearchRun::~TaskSearchRun() = default;

QList<TaskListRow> TaskSearchRun::next(int count)
{
    QList<TaskListRow> rows;
    while (rows.size() < count && !atEnd()) {
        // Each step's statement is acquired only when it is first read and dropped when exhausted,
        // so at most one is held at a time.
        if (!m_query) {
            const Step& step = m_steps.at(m_step);
            m_query = std::make_unique<PooledQuery>(m_queries.AcquireQuery(step.sql));
            SqlStatement& query = **m_query;
            query.bind(u"ME", m_ownerId);
            if (!step.match.isEmpty())
                query.bind(u"Q", step.match);
            for (int i = 0; i < m_words.size(); ++i)
                query.bind(QStringLiteral("W%1").arg(i), m_words.at(i));
        }
        SqlStatement& query = **m_query;
        if (!query.next()) {
            m_query.reset();
            ++m_step;
            continue;
        }
        const int localTaskId = int(query.integer(0));
        // A duplicate uses up a query row but not a place in the page, since count limits only the
        // rows appended.
        if (m_listed.contains(localTaskId))
            continue;
        m_listed.insert(localTaskId);
        TaskListRow row = m_reader.facts(query);
        m_reader.texts(query, row);
        rows.append(std::move(row));
    }
    return rows;
}

QString TaskSearchCountText(int count)
{
    // 1 takes the singular text; 0 and every other count take the plural.
    if (count == 1)
        return QStringLiteral("1") + LanguageTable::text(u"fTaskSearch", u"stTASKFOUNDEDSGL");
    if (count == 0)
        return QStringLiteral("0") + LanguageTable::text(u"fTaskSearch", u"stTASKFOUNDEDPRL");
    return QString::number(count) + LanguageTable::text(u"fTaskSearch", u"stTASKFOUNDEDPRL");
}
