#pragma once

#include "qzkivolibrary/storage/QZRealWorldClocks.hpp"

namespace taffyton {

struct DecisionRecord;
struct FindEventRecord;
struct NewsRecord;
class Producer;

/// The decision at the head of the queue waits for the player. Sent again every ten seconds.
inline const qz::Signal<void(const DecisionRecord&)> kDecisionNew{"GameEvent", "decision", "new"};
/// The find at the head of the queue, and the ride or stand that answers it. Sent again every second.
inline const qz::Signal<void(const FindEventRecord&, Producer& target)> kFindNew{"GameEvent", "find", "new"};
/// The news at the head of the queue, or the closing news.
inline const qz::Signal<void(const NewsRecord&)> kNewsNew{"Event", "news", "new"};
/// The opacity that the alert mark of the news button is to fade to.
inline const qz::Signal<void(double alpha)> kNewsAlert{"Event", "news", "alert"};
/// The news dialog has closed, after showing this record.
inline const qz::Signal<void(const NewsRecord&)> kNewsCleared{"GameEvent", "news", "cleared"};

inline const qz::ClockSignal kFindClock{"GameEvent", "find", "clock"};
inline const qz::ClockSignal kBreakClock{"GameEvent", "break", "clock"};

}  // namespace taffyton
