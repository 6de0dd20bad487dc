// The PC music macro language, as far as the program's tunes use it: phrases
// of text turned into notes with a pitch and a length.
#pragma once

#include <string_view>
#include <vector>

struct Note {
  double frequency = 0;  // hertz; 0 for a rest
  double seconds = 0;    // the note's whole length, silence after it included
  double sounding = 1;   // the part of the length that sounds (articulation)
};

// Pitch of a note in equal temperament: octave 0-6, each starting at C, semitone
// 0 (C) to 11 (B); octave 3 starts at middle C and its A is 440 Hz, as
// the PC's music language has it.
double NoteFrequency(int octave, int semitone);

// Reads phrases one after another. The settings a phrase makes (tempo,
// octave, default length, articulation) stay in force for the next phrase.
//
//   T n      tempo, quarter notes a minute (32-255; 120 at start)
//   L n      default length: 1 whole, 2 half, 4 quarter ... 64 (4 at start)
//   O n      octave 0-6 (4 at start); < and > step one octave down or up
//   A-G      a note; + or # after it raises it a semitone, - lowers it; a
//            number after it is its own length; each dot lengthens it by half
//            (up to ten dots; more add nothing)
//   P n      a rest of length n, dots as for notes
//   MN ML MS normal (7/8 of the length sounds), legato (all), staccato (3/4)
//   MB MF    background or foreground: accepted; playing never waits anyway
//
// Blanks and anything not understood are skipped.
class MusicParser {
 public:
  std::vector<Note> Parse(std::string_view phrase);

 private:
  double LengthSeconds(int length, int dots) const;

  int tempo_ = 120;
  int length_ = 4;
  int octave_ = 4;
  double sounding_ = 7.0 / 8.0;
};

// The whole length of a list of notes, in seconds.
double TotalSeconds(const std::vector<Note>& notes);
