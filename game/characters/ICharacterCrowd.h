#pragma once
// A crowd that takes in a stranger recruited by one of its members (the fruit group or the
// character group; the character looks for one above its new parent once it has joined), and
// lets go of a member that left it alive, by falling off the track.
namespace Characters {

class GameCharacter;

class ICharacterCrowd {
public:
    virtual ~ICharacterCrowd() = default;
    virtual void Recruit(GameCharacter& character) = 0;
    virtual void Release(GameCharacter& character) = 0;
};

}  // namespace Characters
