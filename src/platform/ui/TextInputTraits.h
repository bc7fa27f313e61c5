/*
 * Plain values with defaults that describe the keyboard an input wants; TextField keeps one
 * TextInputTraits and reads and sets its members, and nothing here acts on them.
 */
#pragma once
// What a text input asks of the keyboard.

namespace platform::ui {

enum class KeyboardType {
  Default,
  ASCIICapable,
  NumbersAndPunctuation,
  URL,
  NumberPad,
  PhonePad,
  NamePhonePad,
  EmailAddress,
  DecimalPad,
  Twitter,
  WebSearch
};
enum class ReturnKeyType {
  Default,
  Go,
  Google,
  Join,
  Next,
  Route,
  Search,
  Send,
  Yahoo,
  Done,
  EmergencyCall,
  Continue
};
enum class TextAutocapitalizationType { None, Words, Sentences, AllCharacters };
enum class TextAutocorrectionType { Default, No, Yes };
enum class KeyboardAppearance { Default, Dark, Light };

// Left as it is made, this asks for the default keyboard and return key, capitals at the start of
// sentences, and text that is not hidden.
struct TextInputTraits {
  KeyboardType keyboardType = KeyboardType::Default;
  ReturnKeyType returnKeyType = ReturnKeyType::Default;
  TextAutocapitalizationType autocapitalizationType = TextAutocapitalizationType::Sentences;
  TextAutocorrectionType autocorrectionType = TextAutocorrectionType::Default;
  KeyboardAppearance keyboardAppearance = KeyboardAppearance::Default;
  bool secureTextEntry = false;
  bool enablesReturnKeyAutomatically = false;
};

}  // namespace platform::ui
