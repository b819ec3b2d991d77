// Sequences: placing elements, intervals and callbacks on a timeline, and playing the timeline
// forwards, backwards and to a point.
#include <algorithm>

#include "log/Log.h"
#include "tween/TweenSystem.h"

namespace platform::tween {

// Builds and plays timelines. Place and PlaceCallback insert items sorted by start time and
// stretch the duration where needed, AddInterval only stretches it, and all three ask Extendable
// first, since a timeline is fixed once its sequence has advanced or been placed in another.
// RenderSequence moves the playhead and runs the items between the old and the new position, while
// SnapSequence jumps there and skips the callback items. Elements are driven through Goto, in time
// counted from their own start.
Sequence System::NewSequence()
{
    const uint32_t index = Allocate(Kind::Sequence, 0, {}, {});
    _hot[index].ease = Ease::Linear;
    return Sequence(this, index, GenerationOf(index));
}

void System::RenderSequence(uint32_t index, Ticks to)
{
    Cold& cold = _cold[index];
    const uint32_t generation = GenerationOf(index);
    const Ticks from = cold.playhead;
    if (to == from) return;
    // Stored before any item runs, so a render started from within a callback measures from the
    // new position.
    cold.playhead = to;
    // The element list is fixed once the sequence plays, and a killed sequence keeps its record
    // until no callback runs, so walking it by index is safe.
    const std::vector<SequenceItem>& items = cold.items;
    if (to > from) {
        for (size_t i = 0; i < items.size(); ++i) {
            const SequenceItem& item = items[i];
            if (item.callback) {
                // Moving from 10 to 20 fires a callback at 20 but not one at 10, so consecutive
                // moves do not repeat it. The initial playhead of -1 lets one at 0 fire.
                if (from < item.start && item.start <= to) item.callback();
            } else if (item.start <= to && item.start + item.length > from && IsLive(item.index, item.generation)) {
                // An element at 5 with length 10, on a move from 12 to 30, ends at 15 and so still
                // gets local time 25, past its end; the next move forward skips it.
                Goto(item.index, to - item.start, true);
            }
            // An item may have killed this sequence; the rest of the move is then dropped.
            if (!IsLive(index, generation)) return;
        }
    } else {
        for (size_t i = items.size(); i-- > 0;) {
            const SequenceItem& item = items[i];
            if (item.callback) {
                if (to <= item.start && item.start < from) item.callback();
            } else if (item.start < from && item.start + item.length >= to && IsLive(item.index, item.generation)) {
                Goto(item.index, to - item.start, true);
            }
            if (!IsLive(index, generation)) return;
        }
    }
}

void System::SnapSequence(uint32_t index, Ticks to)
{
    Cold& cold = _cold[index];
    const uint32_t generation = GenerationOf(index);
    const std::vector<SequenceItem>& items = cold.items;
    // Elements sharing a property: at the start the earliest must be set last, at the end the latest.
    const bool toStart = to <= 0;
    for (size_t n = 0; n < items.size(); ++n) {
        // If one element moves x from 0 to 1 and a later one from 1 to 2, snapping to the start
        // sets 1, then 0, and leaves x at 0.
        const SequenceItem& item = items[toStart ? items.size() - 1 - n : n];
        if (item.callback || !IsLive(item.index, item.generation) || !_hot[item.index].started) continue;
        Goto(item.index, to - item.start, false);
        if (!IsLive(index, generation)) return;
    }
    cold.playhead = to;
}

bool System::Extendable(const Sequence& sequence)
{
    const Hot* seq = Live(sequence);
    if (!seq || seq->kind != Kind::Sequence) return false;
    // Its length is fixed from then on: a sequence that plays, or that another one holds.
    if (seq->advanced || seq->owned) {
        _log.Warning(seq->advanced ? "A sequence that has started takes no new elements."
                                   : "A sequence placed in another takes no new elements.");
        return false;
    }
    return true;
}

void System::Place(const Sequence& sequence, Placement placement, Ticks at, const Tween& tween)
{
    Hot* element = Live(tween);
    if (!element || !Extendable(sequence)) return;
    Hot* seq = Live(sequence);
    // Longer cycles cannot form either: a held sequence is owned, and Extendable refuses it new
    // elements.
    if (tween._index == sequence._index) {
        _log.Warning("A sequence cannot hold itself.");
        return;
    }
    if (element->owned) {
        _log.Warning("The tween is in a sequence already.");
        return;
    }
    if (element->advanced) {
        _log.Warning("A tween that has started cannot join a sequence.");
        return;
    }
    if (element->loops < 0) {
        _log.Warning("An endless tween plays once inside a sequence.");
        element->loops = 1;
    }
    Cold& seqCold = _cold[sequence._index];
    Cold& elementCold = _cold[tween._index];
    const Ticks start = placement == Placement::AtEnd ? seq->duration
                      : placement == Placement::WithLast ? seqCold.lastStart
                                                          : std::max<Ticks>(at, 0);
    // The delay counts once, not per play: delay 5, duration 10 and 3 loops give 35.
    const Ticks length = elementCold.delay + element->duration * Plays(element->loops);
    // From here the sequence drives the element, so the short advance no longer applies and
    // Compact must drop its phase list entry.
    element->owned = true;
    Requick(*element);
    _dirty[static_cast<size_t>(element->phase)] = true;
    SequenceItem item;
    item.start = start;
    item.length = length;
    item.index = tween._index;
    item.generation = tween._generation;
    auto& items = seqCold.items;
    // upper_bound inserts after equal starts, so items sharing a start keep the order they were
    // placed in.
    const auto after = std::upper_bound(items.begin(), items.end(), start,
                                        [](Ticks t, const SequenceItem& i) { return t < i.start; });
    items.insert(after, std::move(item));
    seqCold.lastStart = start;
    seq->duration = std::max(seq->duration, start + length);
}

void System::AddInterval(const Sequence& sequence, Ticks length)
{
    if (!Extendable(sequence)) return;
    Live(sequence)->duration += length;
}

void System::PlaceCallback(const Sequence& sequence, std::optional<Ticks> at, std::function<void()> callback)
{
    // An item with an empty callback would be taken for an element with index 0.
    if (!callback || !Extendable(sequence)) return;
    Hot* seq = Live(sequence);
    SequenceItem item;
    item.start = at ? std::max<Ticks>(*at, 0) : seq->duration;
    item.callback = std::move(callback);
    auto& items = _cold[sequence._index].items;
    const Ticks start = item.start;
    const auto after = std::upper_bound(items.begin(), items.end(), start,
                                        [](Ticks t, const SequenceItem& i) { return t < i.start; });
    items.insert(after, std::move(item));
    // A callback past the end stretches the timeline so that the playhead can reach it. lastStart
    // is untouched, so WithLast still lines up with the last element.
    seq->duration = std::max(seq->duration, start);
}

} // namespace platform::tween
