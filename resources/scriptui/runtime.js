// The bundle's runtime: native modules, events, the component registry and
// the reconciler that turns each screen's element tree into view operations
// for the native side. ES5 only.
var Runtime = (function () {
  var TAG_RANGE = 1048576;
  var table = JSON.parse(__native.modules());
  var callbacks = {};
  var nextCallId = 1;
  var listeners = {};
  var registry = {};
  var apps = {};

  function log(level, text) {
    __native.log(level, String(text));
  }

  function remember(callback) {
    var id = String(nextCallId++);
    callbacks[id] = callback || function () {};
    return id;
  }

  // NativeModules.Name.method(args..., function (error, result) {})
  var NativeModules = {};
  function makeMethod(moduleName, method) {
    return function () {
      var args = Array.prototype.slice.call(arguments);
      var callback = args.length && typeof args[args.length - 1] === 'function' ? args.pop() : null;
      __native.call(moduleName, method, JSON.stringify(args), remember(callback));
    };
  }
  for (var moduleName in table.modules) {
    var entry = table.modules[moduleName];
    var module = { constants: entry.constants || {} };
    for (var i = 0; i < entry.methods.length; i++) module[entry.methods[i]] = makeMethod(moduleName, entry.methods[i]);
    NativeModules[moduleName] = module;
  }
  var ViewManagers = table.viewManagers;

  function fetchJSON(url, callback) {
    __native.fetch(String(url), remember(callback));
  }

  function on(name, listener) {
    (listeners[name] = listeners[name] || []).push(listener);
    return function () {
      var list = listeners[name] || [];
      var at = list.indexOf(listener);
      if (at >= 0) list.splice(at, 1);
    };
  }

  function addChild(children, child) {
    if (child === null || child === undefined || child === false) return;
    if (child instanceof Array) {
      for (var j = 0; j < child.length; j++) addChild(children, child[j]);
    } else {
      children.push(child);
    }
  }

  function h(type, props) {
    var children = [];
    for (var k = 2; k < arguments.length; k++) addChild(children, arguments[k]);
    return { type: type, props: props || {}, children: children };
  }

  function same(a, b) {
    if (a === b) return true;
    if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
    var i;
    if (a instanceof Array) {
      if (!(b instanceof Array) || a.length !== b.length) return false;
      for (i = 0; i < a.length; i++) if (!same(a[i], b[i])) return false;
      return true;
    }
    if (b instanceof Array) return false;
    // As their JSON texts compare: members that are functions or undefined
    // do not count.
    var count = 0;
    for (i in a) {
      if (a[i] === undefined || typeof a[i] === 'function') continue;
      if (!same(a[i], b[i])) return false;
      count++;
    }
    for (i in b) {
      if (b[i] !== undefined && typeof b[i] !== 'function') count--;
    }
    return count === 0;
  }

  function nativeProps(props) {
    var out = {};
    for (var key in props) {
      if (key === 'key' || typeof props[key] === 'function') continue;
      out[key] = props[key];
    }
    return out;
  }

  function App(rootTag, factory, props, layout) {
    this.rootTag = rootTag;
    this.nextTag = rootTag + 1;
    this.props = props;
    this.layout = layout;
    this.mounted = null;
    // Each mounted node by its tag: a view's event reaches the handler its
    // node was last drawn with.
    this.nodes = {};
    this.ops = [];
    this.rendering = false;
    this.dirty = false;
    this.tagged = [];
    this.screen = factory(props, this);
  }

  App.prototype.update = function () {
    // Work a screen starts while it is made waits for its first render.
    if (this.rendering || !this.screen) {
      this.dirty = true;
      return;
    }
    this.rendering = true;
    try {
      do {
        this.dirty = false;
        var first = !this.mounted;
        this.mounted = this.reconcile(this.mounted, this.screen.render(this.layout));
        if (first && this.mounted) this.ops.push(['root', this.rootTag, this.mounted.tag]);
      } while (this.dirty);
    } finally {
      this.rendering = false;
    }
    this.flush();
  };

  // Puts each pair's second element where its first was drawn, as a render
  // handing it back there would, without drawing the screen again: a screen
  // that knows exactly which parts of its last drawing a change turns (a
  // tab bar's selection) hands over just those. False, with nothing done,
  // when a first element is not what its view was last drawn with or the
  // second would take another view (the screen then updates as usual).
  App.prototype.replaceDrawn = function (pairs) {
    if (this.rendering || this.dirty || !this.mounted) return false;
    var i;
    for (i = 0; i < pairs.length; i++) {
      var drawn = pairs[i][0], next = pairs[i][1];
      var node = drawn && drawn.$node;
      if (!node || this.nodes[node.tag] !== node || node.element !== drawn || !next || next.type !== node.type ||
          next.props.key !== node.key)
        return false;
    }
    this.rendering = true;
    try {
      for (i = 0; i < pairs.length; i++) this.reconcile(pairs[i][0].$node, pairs[i][1]);
    } finally {
      this.rendering = false;
    }
    this.flush();
    return true;
  };

  App.prototype.flush = function () {
    if (this.ops.length) {
      var ops = this.ops;
      this.ops = [];
      // An update comes as its text already (reconcile); the rest are encoded here.
      var parts = [];
      for (var o = 0; o < ops.length; o++) parts.push(typeof ops[o] === 'string' ? ops[o] : JSON.stringify(ops[o]));
      __native.ui('[' + parts.join(',') + ']');
    }
    // Elements that asked for their native tag (onTag) hear it once their
    // views exist.
    var told = this.tagged;
    this.tagged = [];
    for (var t = 0; t < told.length; t++) {
      (function (entry) { guarded('onTag', function () { entry.f(entry.tag); }); })(told[t]);
    }
  };

  App.prototype.mount = function (element) {
    var tag = this.nextTag++;
    var shown = nativeProps(element.props);
    this.ops.push(['create', tag, element.type, shown]);
    var keys = [];
    for (var name in shown) keys.push(name);
    var node = { tag: tag, type: element.type, key: element.props.key, props: element.props, keys: keys,
                 element: element, children: [] };
    // The node an element was last drawn as, for replaceDrawn.
    element.$node = node;
    this.nodes[tag] = node;
    if (typeof element.props.onTag === 'function') this.tagged.push({ f: element.props.onTag, tag: tag });
    var tags = [];
    for (var i = 0; i < element.children.length; i++) {
      var child = this.mount(element.children[i]);
      node.children.push(child);
      tags.push(child.tag);
    }
    if (tags.length) this.ops.push(['children', tag, tags]);
    return node;
  };

  App.prototype.unmount = function (node) {
    for (var i = 0; i < node.children.length; i++) this.unmount(node.children[i]);
    delete this.nodes[node.tag];
    this.ops.push(['drop', node.tag]);
  };

  App.prototype.reconcile = function (node, element) {
    if (!element) {
      if (node) this.unmount(node);
      return null;
    }
    // The very element this node was last made from: a screen handed back
    // a part of its tree it did not build anew, so nothing in it changed.
    // (An element once rendered is never changed: a screen that adds to a
    // tree it is handed adds to a copy, as the portal's top-up item does.)
    if (node && node.element === element) return node;
    if (!node || node.type !== element.type || node.key !== element.props.key) {
      if (node) this.unmount(node);
      return this.mount(element);
    }
    node.element = element;
    element.$node = node;
    var props = element.props;
    // The very properties drawn before (a screen keeps them while only its
    // children change) hold nothing to compare.
    if (props !== node.props) {
      var before = node.props;
      var changed = null;
      var text = null;
      var keys;
      // Properties are never changed once drawn, so what an element changes
      // against the very properties it was last compared with is the same
      // again: a look handed back turn about with another (a tab bar's
      // item, selected and not) is compared once.
      if (element.$from === before) {
        changed = element.$changed;
        keys = element.$keys;
        text = element.$changedText;
      } else {
        keys = [];
        var key, i;
        for (key in props) {
          var value = props[key];
          if (key === 'key' || typeof value === 'function') continue;
          keys.push(key);
          // Most properties are the very value drawn before: no call for them.
          if (before[key] !== value && !same(before[key], value)) (changed || (changed = {}))[key] = value;
        }
        // The properties the element no longer gives go back to none.
        var had = node.keys;
        for (i = 0; i < had.length; i++) {
          if (!(had[i] in props)) (changed || (changed = {}))[had[i]] = null;
        }
        // The change's text too, which each turn sends again.
        text = changed ? JSON.stringify(changed) : null;
        element.$from = before;
        element.$changed = changed;
        element.$changedText = text;
        element.$keys = keys;
      }
      if (changed) this.ops.push('["update",' + node.tag + ',' + text + ']');
      node.keys = keys;
      node.props = props;
    }
    node.children = this.reconcileChildren(node, element.children);
    return node;
  };

  // A keyed child is matched with the child of the same key wherever it
  // stood before, so inserting or moving siblings moves its native view
  // instead of making it again (a web page keeps its history, a list row
  // its scroll). Unkeyed children are matched in order among themselves.
  App.prototype.reconcileChildren = function (node, elements) {
    var before = node.children;
    var i;
    // The common case first: the same keys in the same places (or none),
    // each child matched with the one in its place.
    if (before.length === elements.length) {
      var inPlace = true;
      for (i = 0; inPlace && i < before.length; i++) {
        var k = elements[i].props.key;
        inPlace = k === undefined || k === null ? before[i].key === undefined || before[i].key === null
                                                : before[i].key === k;
      }
      if (inPlace) {
        var kept = [];
        var remade = false;
        for (i = 0; i < before.length; i++) {
          // A child handed back as it was drawn is passed over here, without a call.
          kept.push(before[i].element === elements[i] ? before[i] : this.reconcile(before[i], elements[i]));
          remade = remade || kept[i] !== before[i];
        }
        if (remade) {
          var keptTags = [];
          for (i = 0; i < kept.length; i++) keptTags.push(kept[i].tag);
          this.ops.push(['children', node.tag, keptTags]);
        }
        return kept;
      }
    }
    var keyed = {};
    var unkeyed = [];
    for (i = 0; i < node.children.length; i++) {
      var old = node.children[i];
      if (old.key === undefined || old.key === null) unkeyed.push(old);
      else if (!keyed.hasOwnProperty('$' + old.key)) keyed['$' + old.key] = old;
    }
    var used = [];
    var nextUnkeyed = 0;
    var children = [];
    for (i = 0; i < elements.length; i++) {
      var key = elements[i].props.key;
      var before = null;
      if (key === undefined || key === null) {
        if (nextUnkeyed < unkeyed.length) before = unkeyed[nextUnkeyed++];
      } else if (keyed.hasOwnProperty('$' + key)) {
        // A key given twice matches once; the second is made anew.
        before = keyed['$' + key];
        delete keyed['$' + key];
      }
      // reconcile drops a matched child it cannot reuse (another type).
      if (before) used.push(before);
      children.push(this.reconcile(before, elements[i]));
    }
    for (i = 0; i < node.children.length; i++) {
      if (used.indexOf(node.children[i]) < 0) this.unmount(node.children[i]);
    }
    var tagsChanged = children.length !== node.children.length;
    for (i = 0; !tagsChanged && i < children.length; i++) tagsChanged = children[i] !== node.children[i];
    if (tagsChanged) {
      var tags = [];
      for (var c = 0; c < children.length; c++) tags.push(children[c].tag);
      this.ops.push(['children', node.tag, tags]);
    }
    return children;
  };

  function layoutOf(w, h, top, bottom) {
    return { width: Number(w), height: Number(h), top: Number(top), bottom: Number(bottom) };
  }

  function appOfTag(tag) {
    return apps[Math.floor(tag / TAG_RANGE) * TAG_RANGE];
  }

  function guarded(what, f) {
    try {
      f();
    } catch (e) {
      log('error', what + ': ' + (e && e.stack ? e.stack : e));
    }
  }

  __host = {
    run: function (name, rootTag, props, w, h, top, bottom) {
      var factory = registry[name];
      if (!factory) throw new Error('the bundle registers no module "' + name + '"');
      var tag = Number(rootTag);
      var app = new App(tag, factory, JSON.parse(props), layoutOf(w, h, top, bottom));
      apps[tag] = app;
      app.update();
      if (app.screen.start) app.screen.start();
    },
    layout: function (rootTag, w, h, top, bottom) {
      var app = apps[Number(rootTag)];
      if (!app) return;
      app.layout = layoutOf(w, h, top, bottom);
      guarded('layout', function () { app.update(); });
    },
    unmount: function (rootTag) {
      var app = apps[Number(rootTag)];
      delete apps[Number(rootTag)];
      if (app && app.screen.unmount) guarded('unmount', function () { app.screen.unmount(); });
    },
    reply: function (id, error, result) {
      var callback = callbacks[id];
      delete callbacks[id];
      if (callback) guarded('reply', function () { callback(JSON.parse(error), JSON.parse(result)); });
    },
    emit: function (name, body) {
      var list = (listeners[name] || []).slice();
      var value = JSON.parse(body);
      for (var i = 0; i < list.length; i++) {
        (function (listener) { guarded(name, function () { listener(value); }); })(list[i]);
      }
    },
    viewEvent: function (tag, name, body) {
      var app = appOfTag(Number(tag));
      if (!app) return;
      var node = app.nodes[Number(tag)];
      var props = node && node.props;
      var handler = props && props[name];
      if (typeof handler !== 'function') return;
      guarded(name, function () { handler(JSON.parse(body)); });
    }
  };

  return {
    NativeModules: NativeModules,
    ViewManagers: ViewManagers,
    registerComponent: function (name, factory) { registry[name] = factory; },
    fetchJSON: fetchJSON,
    on: on,
    h: h,
    log: log
  };
})();
