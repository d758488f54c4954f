/*
 * Maps turns to the headings they join. RunBefore and RunAfter split a turn into the heading it is
 * entered with and the one it is left with, and Translate goes the other way, picking the turn
 * from a pad corner and the present heading. The functions keep no state.
 */
#include "game/track/SpineTrackCreatorHelperFunctions.h"

#include <stdexcept>

namespace Utilities::SplineTrack {

// The first two words of a turn's name give the heading on entry, with Top as up and Bot as down:
// HorizontalLeftTop is entered running left, VerticalTopLeft running up. None has no run and gives
// None.
ForwardDirection RunBefore(TurnDirection turn) {
    switch (turn) {
        case TurnDirection::HorizontalLeftTop:
        case TurnDirection::HorizontalLeftBot: return ForwardDirection::Left;
        case TurnDirection::HorizontalRightTop:
        case TurnDirection::HorizontalRightBot: return ForwardDirection::Right;
        case TurnDirection::VerticalTopLeft:
        case TurnDirection::VerticalTopRight: return ForwardDirection::Up;
        case TurnDirection::VerticalBotLeft:
        case TurnDirection::VerticalBotRight: return ForwardDirection::Down;
        case TurnDirection::None: break;
    }
    return ForwardDirection::None;
}

// The last word gives the heading on exit: HorizontalLeftTop ends running up, VerticalTopLeft ends
// running left.
ForwardDirection RunAfter(TurnDirection turn) {
    switch (turn) {
        case TurnDirection::HorizontalLeftTop:
        case TurnDirection::HorizontalRightTop: return ForwardDirection::Up;
        case TurnDirection::HorizontalLeftBot:
        case TurnDirection::HorizontalRightBot: return ForwardDirection::Down;
        case TurnDirection::VerticalTopLeft:
        case TurnDirection::VerticalBotLeft: return ForwardDirection::Left;
        case TurnDirection::VerticalTopRight:
        case TurnDirection::VerticalBotRight: return ForwardDirection::Right;
        case TurnDirection::None: break;
    }
    return ForwardDirection::None;
}

TurnDirection SpineTrackCreatorHelperFunctions::Translate(TurnDirection currentDirection,
                                                          ForwardDirection forwardDirection) {
    // Each corner joins one vertical and one horizontal run: running along either of them, the
    // corner turns into the other.
    ForwardDirection vertical, horizontal;
    // The turn with the same two headings in the opposite order, for a track that already runs
    // horizontally. The vertical case needs no such variable, because the pad value itself is that
    // turn.
    TurnDirection fromHorizontal;
    switch (currentDirection) {
        case TurnDirection::VerticalTopLeft:
            vertical = ForwardDirection::Up, horizontal = ForwardDirection::Left;
            fromHorizontal = TurnDirection::HorizontalLeftTop;
            break;
        case TurnDirection::VerticalTopRight:
            vertical = ForwardDirection::Up, horizontal = ForwardDirection::Right;
            fromHorizontal = TurnDirection::HorizontalRightTop;
            break;
        case TurnDirection::VerticalBotLeft:
            vertical = ForwardDirection::Down, horizontal = ForwardDirection::Left;
            fromHorizontal = TurnDirection::HorizontalLeftBot;
            break;
        case TurnDirection::VerticalBotRight:
            vertical = ForwardDirection::Down, horizontal = ForwardDirection::Right;
            fromHorizontal = TurnDirection::HorizontalRightBot;
            break;
        // The four Horizontal values end here too: they are turns, but only results of this
        // function, not corners it accepts.
        default: throw std::out_of_range("currentDirection: not a corner of the pad");
    }
    // For VerticalTopRight, a track running up keeps that value, one running right gets
    // HorizontalRightTop, and one running left or down throws. A heading of None matches neither
    // run and throws as well.
    if (forwardDirection == vertical) return currentDirection;
    if (forwardDirection == horizontal) return fromHorizontal;
    throw std::invalid_argument("Invalid turn direction");
}

}  // namespace Utilities::SplineTrack
