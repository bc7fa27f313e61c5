#pragma once
// Forward declarations of the UI classes that other headers hold by pointer
// or reference only. A header that names a view, a control or a screen
// without calling into it includes this instead of the class's own header
// (which would pull in the view tree, cairo types and the layout solver) or
// a hand-written list of its own. Declarations only: nothing here includes
// anything, so it costs nothing to include.

namespace platform::ui {

// The view tree and its layers.
class Responder;
class View;
class Window;
class Layer;
class GradientLayer;
class ShapeLayer;
class Path;
class DrawContext;
enum class ContentMode;

// Layout.
class LayoutConstraint;
class ConstraintMaker;
class ConstraintChain;

// Content and controls.
class Image;
class ImageView;
class AnimatedImageView;
class Label;
class AttributedString;
class TextAttachment;
class Control;
class Button;
class Slider;
class PageControl;
class ActivityIndicatorView;
class TextField;
class TextView;
class GrowingTextView;
class SearchBarDelegate;

// Lists.
class ScrollView;
class TableView;
class TableViewCell;
class CollectionView;
class CollectionViewCell;
class CollectionViewLayout;

// Touches and gestures.
struct Event;
class GestureRecognizer;
class GestureRecognizerDelegate;
class TapGestureRecognizer;
class LongPressGestureRecognizer;
class PanGestureRecognizer;
class PinchGestureRecognizer;
class SwipeGestureRecognizer;

// Screens and the application.
class ViewController;
class NavigationController;
class AlertController;
class BarButtonItem;
enum class StatusBarStyle;
class Application;
class DisplayLink;
class URLOpener;

}  // namespace platform::ui
