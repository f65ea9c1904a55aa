#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace devserver {

// A demo, not an assistant: answers a step request by fixed rules for a few
// plain goals ("open xterm then type hello"), one part of the goal per turn.
// It never looks at the screenshot; the history tells it how many parts are
// behind it. When the parts run out, or one failed, it answers done with a
// short summary; a goal it does not understand gets a done that lists what
// it does understand.
class DemoPlanner {
public:
    // The actions of the next turn for a step request body.
    static QJsonArray next(const QJsonObject& request);
    static QJsonArray next(const QString& goal, const QJsonArray& history);

    // What the demo understands, for the person.
    static QString vocabulary();
};

} // namespace devserver
