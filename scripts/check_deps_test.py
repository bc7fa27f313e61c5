#!/usr/bin/env python3
"""Self-test of scripts/check-deps: small trees whose faults it must find, and
the real module graph with a back-edge added, which it must refuse."""

import importlib.machinery
import importlib.util
import io
import json
import os
import re
import tempfile
import unittest
from contextlib import redirect_stderr

HERE = os.path.dirname(os.path.abspath(__file__))
_loader = importlib.machinery.SourceFileLoader("check_deps", os.path.join(HERE, "check-deps"))
_spec = importlib.util.spec_from_loader("check_deps", _loader)
check_deps = importlib.util.module_from_spec(_spec)
_loader.exec_module(check_deps)


def run(graph_path, root, *extra):
    err = io.StringIO()
    with redirect_stderr(err):
        status = check_deps.main([graph_path, "--source-dir", root, *extra])
    return status, err.getvalue()


class TinyTree(unittest.TestCase):
    """base <- mid <- top, each a folder under src/ with one header."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        self.modules = {
            "tolvan_base": {"dir": "src/base", "deps": [], "test_deps": []},
            "tolvan_mid": {"dir": "src/mid", "deps": ["tolvan_base"], "test_deps": []},
            "tolvan_top": {"dir": "src/top", "deps": ["tolvan_mid"], "test_deps": []},
        }
        self.order = ["tolvan_base", "tolvan_mid", "tolvan_top"]
        for name in ("base", "mid", "top"):
            self.write(f"src/{name}/{name.title()}.h", "#pragma once\n")
        self.write("src/mid/Mid.cpp", '#include "mid/Mid.h"\n#include "base/Base.h"\n')
        self.write("src/top/Top.cpp", '#include "top/Top.h"\n#include "base/Base.h"\n#include <vector>\n')

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def check(self, *extra):
        path = os.path.join(self.root, "graph.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"order": self.order, "modules": self.modules}, f)
        return run(path, self.root, *extra)

    def test_layered_tree_passes(self):
        # top reaches base through mid: a transitive link is enough.
        self.assertEqual(self.check(), (0, ""))

    def test_direct_back_edge_is_a_cycle(self):
        self.modules["tolvan_base"]["deps"].append("tolvan_mid")
        status, err = self.check()
        self.assertEqual(status, 1)
        self.assertIn("cycle between module targets", err)
        self.assertIn("tolvan_base -> tolvan_mid -> tolvan_base", err)

    def test_back_edge_through_another_module_is_a_cycle(self):
        status, err = self.check("--add-edge", "tolvan_base=tolvan_top")
        self.assertEqual(status, 1)
        self.assertIn("tolvan_base -> tolvan_top -> tolvan_mid -> tolvan_base", err)

    def test_link_against_a_later_module_is_refused(self):
        self.order = ["tolvan_mid", "tolvan_base", "tolvan_top"]
        status, err = self.check()
        self.assertEqual(status, 1)
        self.assertIn("tolvan_mid links tolvan_base, which cmake/SourceTree.cmake lists after it", err)

    def test_include_of_an_unlinked_folder_is_refused(self):
        self.write("src/base/Base.cpp", '#include "top/Top.h"\n')
        status, err = self.check()
        self.assertEqual(status, 1)
        self.assertIn('src/base/Base.cpp includes "top/Top.h" of tolvan_top, which tolvan_base does not link', err)

    def test_tests_may_include_their_test_deps_only(self):
        self.write("src/base/Base_test.cpp", '#include "mid/Mid.h"\n')
        self.assertEqual(self.check()[0], 1)
        self.modules["tolvan_base"]["test_deps"] = ["tolvan_mid"]
        self.assertEqual(self.check(), (0, ""))

    def test_nested_module_folder_belongs_to_its_own_target(self):
        # src/top/low is a module of its own, below mid: its files may not
        # reach the folder around it.
        self.modules["tolvan_top_low"] = {"dir": "src/top/low", "deps": [], "test_deps": []}
        self.order.insert(0, "tolvan_top_low")
        self.write("src/top/low/Low.h", '#pragma once\n#include "top/Top.h"\n')
        status, err = self.check()
        self.assertEqual(status, 1)
        self.assertIn("which tolvan_top_low does not link", err)
        self.write("src/top/low/Low.h", "#pragma once\n")
        self.write("src/mid/Mid.cpp", '#include "top/low/Low.h"\n')
        self.modules["tolvan_mid"]["deps"].append("tolvan_top_low")
        self.assertEqual(self.check(), (0, ""))

    def test_one_class_name_in_two_modules_is_refused(self):
        self.write("src/base/Params.h", "#pragma once\nnamespace app {\nstruct Params {\n  int a;\n};\n}\n")
        self.write(
            "src/top/Params.h",
            "#pragma once\n// struct Params { in a comment\nnamespace app {\nstruct EXPORT Params final : Base {\n"
            "  double b;\n};\n}\n",
        )
        status, err = self.check()
        self.assertEqual(status, 1)
        self.assertIn(
            "class app::Params is defined in more than one module: src/base/Params.h (tolvan_base), "
            "src/top/Params.h (tolvan_top)",
            err,
        )

    def test_declarations_nested_local_and_test_classes_may_share_a_name(self):
        self.write("src/base/Params.h", "#pragma once\nnamespace app {\nstruct Params {\n  struct Hooks {};\n};\n}\n")
        self.write(
            "src/mid/Mid.h",
            "#pragma once\nnamespace app {\nstruct Params;\nclass Mid {\n  struct Hooks {};\n};\n"
            "template <class T> struct Box {};\ntemplate <> struct Box<int> {};\n}\n",
        )
        self.write("src/top/Top.cpp", "namespace app {\nnamespace {\nstruct Params {};\n}\n}\n")
        self.write("src/top/Top_test.cpp", "namespace app {\nstruct Params {};\n}\n")
        self.write("src/top/Other.h", "namespace other {\nstruct Params {};\nenum class Box { A };\n}\n")
        self.assertEqual(self.check(), (0, ""))

    def add_features(self):
        # Two feature modules above top and the assembly above them.
        for name in ("alpha", "beta"):
            self.modules[f"tolvan_{name}_module"] = {"dir": f"src/{name}/module", "deps": ["tolvan_top"], "test_deps": []}
            self.order.append(f"tolvan_{name}_module")
            self.write(f"src/{name}/module/{name.title()}Feature.h", "#pragma once\n")
        self.modules["tolvan_app"] = {
            "dir": "src/app",
            "deps": ["tolvan_alpha_module", "tolvan_beta_module"],
            "test_deps": [],
        }
        self.order.append("tolvan_app")
        self.write(
            "src/app/KWAppFeatures.cpp", '#include "alpha/module/AlphaFeature.h"\n#include "beta/module/BetaFeature.h"\n'
        )

    def test_only_the_app_names_feature_modules(self):
        self.add_features()
        self.assertEqual(self.check(), (0, ""))
        self.modules["tolvan_beta_module"]["deps"].append("tolvan_alpha_module")
        self.write("src/beta/module/Beta.cpp", '#include "alpha/module/AlphaFeature.h"\n')
        status, err = self.check()
        self.assertEqual(status, 1)
        self.assertIn("of tolvan_alpha_module, another feature's module", err)

    def test_the_app_keeps_no_features_wiring(self):
        # The feature list is the one file of the assembly that names a
        # feature module; a hooks or binding file of the assembly is a
        # feature's wiring out of its module.
        self.add_features()
        self.write("src/app/Launch.cpp", '#include "alpha/module/AlphaFeature.h"\n')
        self.write("src/app/KWThingHooks.cpp", "\n")
        self.write("src/app/KWThingBinding.h", "#pragma once\n")
        self.write("src/app/Launch_test.cpp", '#include "beta/module/BetaFeature.h"\n')
        status, err = self.check()
        self.assertEqual(status, 1)
        self.assertIn('src/app/Launch.cpp includes "alpha/module/AlphaFeature.h" of tolvan_alpha_module: the assembly', err)
        self.assertIn("src/app/KWThingHooks.cpp is a feature's wiring in the assembly", err)
        self.assertIn("src/app/KWThingBinding.h is a feature's wiring in the assembly", err)
        self.assertNotIn("Launch_test.cpp", err)
        self.assertNotIn("check-deps: src/app/KWAppFeatures.cpp", err)
        self.assertIn("3 fault(s)", err)

    def test_nothing_below_the_app_includes_it(self):
        self.add_features()
        self.write("src/app/Hooks.h", "#pragma once\n")
        self.modules["tolvan_top"]["test_deps"] = ["tolvan_app"]
        self.write("src/top/Top_test.cpp", '#include "app/Hooks.h"\n')
        status, err = self.check()
        self.assertEqual(status, 1)
        self.assertIn('src/top/Top_test.cpp includes "app/Hooks.h" of src/app, which sits above every module', err)

    def test_a_global_service_slot_is_refused_unless_still_listed(self):
        slot = "#pragma once\nstruct KWThingServices {\n  static const KWThingServices& current();\n};\n"
        self.write("src/mid/KWThingServices.h", slot)
        status, err = self.check()
        self.assertEqual(status, 1)
        self.assertIn("declares the process-global service slot KWThingServices", err)
        self.write("src/mid/KWPane.h", "#pragma once\nclass KWPane {\n  static void setDetailMaker(int maker);\n};\n")
        self.write("scripts/service-slots.allow", "KWThingServices  # being removed\nKWPane::setDetailMaker\n")
        self.assertEqual(self.check(), (0, ""))
        # A removed slot leaves the list with it.
        os.remove(os.path.join(self.root, "src/mid/KWThingServices.h"))
        status, err = self.check()
        self.assertEqual(status, 1)
        self.assertIn("lists KWThingServices, which no longer exists", err)

    def test_this_captured_in_a_callback_kept_for_later_is_refused(self):
        # What may stay: blocks run at once, an animation's own block, a
        # thread's body, the object's own queue, weak captures, tests, prose.
        self.write(
            "src/top/Quiet.cpp",
            "void Quiet::go() {\n"
            "  std::sort(a.begin(), a.end(), [this](int x, int y) { return rank(x) < rank(y); });\n"
            "  std::erase_if(rows_, [this](const Row& r) { return gone(r); });\n"
            "  View::animate(0.2, [this] { setAlpha(0); }, [weak = platform::weakSelf(this)](bool) {});\n"
            "  thread_ = std::thread([this] { loop(); });\n"
            "  queue_->async([this] { flush(); });\n"
            "  signal.subscribe(lifetime_, platform::bindWeak(this, &Quiet::changed));\n"
            "  RunLoop::main().post([=] { tick(count); });\n"
            "  // RunLoop::main().post([this] { later(); });\n"
            '  log("subscribe([this] {})");\n'
            "}\n",
        )
        self.write("src/top/Quiet_test.cpp", "TEST(Q, A) { signal.subscribe(lifetime, [this](int) { ++n; }); }\n")
        self.assertEqual(self.check(), (0, ""))
        cases = [
            ("src/top/Subscribe.cpp", "void A::start() {\n  s.subscribe(lifetime_, [this](const Unit&) { refresh(); });\n}\n",
             2, "subscribe"),
            ("src/top/Notify.cpp", "void A::start() {\n  router->onNotify<Body>(\n      7, l, [this, id](const P& b) { take(b); });\n}\n",
             3, "onNotify"),
            ("src/top/Posted.cpp", "void A::hide() {\n  RunLoop::main().post([=] { this->done(); });\n}\n", 2, "post"),
            ("src/top/Named.cpp", "void A::arm() {\n  auto fire = [this] { expire(); };\n  timer_ = loop.schedule(d, fire);\n}\n",
             2, "schedule"),
            ("src/top/Alias.cpp", "A::A() {\n  A* self = this;\n  s.observe(n, [self](int) { self->seen(); });\n}\n",
             3, "observe"),
            ("src/top/Faded.cpp", "void A::fade() {\n  View::animate(0.2, [] {}, [this](bool) { removeFromSuperview(); });\n}\n",
             2, "animate"),
            ("src/top/Reader.h", "#pragma once\nstruct R {\n  void go() { s.setReaderBlock([this](B b) { read(b); }); }\n};\n",
             3, "setReaderBlock"),
        ]
        for rel, text, _, _ in cases:
            self.write(rel, text)
        status, err = self.check()
        self.assertEqual(status, 1)
        for rel, _, line, call in cases:
            self.assertIn(f"{rel}:{line} captures this in a callback handed to {call}", err)
        self.assertIn(f"{len(cases)} fault(s)", err)


    def test_an_object_gives_itself_only_through_the_one_weak_self(self):
        # The form's own header, calls of it, the standard calls uncast, a
        # cast of some other pointer and a comment pass, in src/ and tests/.
        self.write(
            "src/platform/foundation/WeakSelf.h",
            "template <class Self>\nstd::weak_ptr<Self> weakSelf(Self* self) {\n"
            "  return std::static_pointer_cast<Self>(self->weak_from_this().lock());\n}\n",
        )
        fine = (
            "auto weak = platform::weakSelf(this);\nreturn platform::sharedSelf(&row);\n"
            "if (a && weakSelf(b).expired()) keep = shared_from_this();\n"
            "auto cell = std::static_pointer_cast<KWCell>(table->cellAt(0));\n"
            "auto app = std::dynamic_pointer_cast<KWApp>(Application::shared());\n"
            "// std::static_pointer_cast<KWTop>(shared_from_this())\n"
            "std::weak_ptr<KWTop> weakSelf = weak_from_this();\n"
        )
        self.write("src/top/Top.cpp", '#include "top/Top.h"\n' + fine)
        self.write("tests/walkthroughs/KWTop_test.cpp", fine)
        self.assertEqual(self.check(), (0, ""))
        refused = [
            ("src/top/Bad.cpp", "auto me = std::static_pointer_cast<KWTop>(shared_from_this());",
             "a static_pointer_cast of shared_from_this()"),
            ("src/top/Bad.cpp", "auto d = std::dynamic_pointer_cast<KWDelegate>(\n    row->shared_from_this());",
             "a dynamic_pointer_cast of shared_from_this()"),
            ("src/top/Bad.cpp", "auto v = std::static_pointer_cast<Box<std::pair<int, int>>>(this->weak_from_this().lock());",
             "a static_pointer_cast of shared_from_this()"),
            ("src/top/Bad.cpp", "registerThemeable(std::dynamic_pointer_cast<KWThemeable>(shared()));",
             "a dynamic_pointer_cast of shared_from_this()"),
            ("tests/fixtures/KWTopTestFixture.h",
             "return w ? std::reinterpret_pointer_cast<Window>(w->shared_from_this()) : nullptr;",
             "a reinterpret_pointer_cast of shared_from_this()"),
            ("src/top/Bad.h", "  std::weak_ptr<KWTop> weakSelf();", "its own weakSelf()"),
            ("src/top/Bad.cpp", "std::weak_ptr<KWTop> KWTop::weakSelf() {", "its own weakSelf()"),
            ("src/top/Bad.h", "  template <class S>\n  std::weak_ptr<S> weakSelf(S* self) const {", "its own weakSelf()"),
            ("src/top/Bad.h", "  std::shared_ptr<KWTop>& sharedSelf() {", "its own sharedSelf()"),
            # A comment between the type and the name is read as the spaces it is.
            ("src/top/Bad.h", "  std::shared_ptr<KWTop> & /* the one */ sharedSelf() {", "its own sharedSelf()"),
        ]
        for rel, text, what in refused:
            with self.subTest(text=text):
                self.write(rel, "// first line\n" + text + "\n")
                status, err = self.check()
                os.remove(os.path.join(self.root, rel))
                self.assertEqual(status, 1)
                self.assertRegex(err, rf"{re.escape(rel)}:[23] makes {re.escape(what)}")
                self.assertIn("1 fault(s)", err)


class ModuleShape(unittest.TestCase):
    """A floor (hub), a floor's own feature module (hub/module) and two
    features (games, luckydraw) above them."""

    def setUp(self):
        self.tree = TinyTree("setUp")
        self.tree.setUp()
        self.addCleanup(self.tree.tearDown)
        t = self.tree
        t.modules = {
            "tolvan_hub": {"dir": "src/hub", "deps": [], "test_deps": []},
            "tolvan_games": {"dir": "src/games", "deps": ["tolvan_hub"], "test_deps": []},
            "tolvan_luckydraw": {"dir": "src/luckydraw", "deps": ["tolvan_games"], "test_deps": []},
            "tolvan_hub_module": {"dir": "src/hub/module", "deps": ["tolvan_luckydraw"], "test_deps": []},
        }
        t.order = ["tolvan_hub", "tolvan_games", "tolvan_luckydraw", "tolvan_hub_module"]
        t.write("src/hub/KWHub.h", "#pragma once\n")
        t.write("src/games/ports/KWRecentGames.h", "#pragma once\nclass KWRecentGames {\n virtual int ids() = 0;\n};\n")

    def check(self, allow=None):
        if allow is not None:
            self.tree.write("scripts/module-check.allow", allow)
        return self.tree.check()

    def test_a_floor_names_no_feature_unless_listed_with_a_reason(self):
        t = self.tree
        # A feature's module, a floor's own module and a test may name features.
        t.write("src/luckydraw/KWDraw.cpp", '#include "games/ports/KWRecentGames.h"\n#include "hub/KWHub.h"\n')
        t.write("src/hub/module/KWHubFeature.cpp", '#include "games/ports/KWRecentGames.h"\n')
        t.write("src/hub/KWHub_test.cpp", '#include "games/ports/KWRecentGames.h"\n')
        t.modules["tolvan_hub"]["test_deps"] = ["tolvan_games"]
        self.assertEqual(self.check(), (0, ""))
        t.modules["tolvan_hub"]["deps"] = ["tolvan_games"]
        t.modules["tolvan_games"]["deps"] = []
        t.modules["tolvan_luckydraw"]["deps"] = ["tolvan_hub"]
        t.order = ["tolvan_games", "tolvan_hub", "tolvan_luckydraw", "tolvan_hub_module"]
        t.write("src/hub/KWHub.cpp", '#include "games/ports/KWRecentGames.h"\n')
        status, err = self.check()
        self.assertEqual(status, 1)
        self.assertIn("src/hub/KWHub.cpp includes a header of the feature folder src/games", err)
        self.assertIn("1 fault(s)", err)
        status, err = self.check("include src/hub/KWHub.cpp games\n")
        self.assertEqual(status, 1)
        self.assertIn("include src/hub/KWHub.cpp games gives no reason", err)
        self.assertEqual(self.check("include src/hub/KWHub.cpp games  # still reads the games\n"), (0, ""))
        # Mended: the line must go.
        t.write("src/hub/KWHub.cpp", "\n")
        status, err = self.check()
        self.assertEqual(status, 1)
        self.assertIn("module-check.allow:1 lists include src/hub/KWHub.cpp games, which is no longer there", err)

    def test_a_process_wide_instance_lives_only_in_platform(self):
        t = self.tree
        t.modules["tolvan_platform_foundation"] = {"dir": "src/platform/foundation", "deps": [], "test_deps": []}
        t.order.insert(0, "tolvan_platform_foundation")
        t.write("src/platform/foundation/RunLoop.h", "#pragma once\nclass RunLoop {\n  static RunLoop& shared();\n};\n")
        # A call, a comment or a test fixture is no declaration.
        t.write(
            "src/games/KWGames.h",
            "#pragma once\n// static KWGames& shared();\nclass KWGames {\n  int x = RunLoop::shared().y;\n};\n",
        )
        t.write("src/games/KWGamesTestFixture.h", "struct F {\n  static F& shared();\n};\n")
        self.assertEqual(self.check(), (0, ""))
        t.write(
            "src/games/KWGameCatalog.h",
            "#pragma once\nclass KWGameCatalog {\n public:\n  static std::shared_ptr<KWGameCatalog>\n"
            "  sharedInstance();\n};\n",
        )
        status, err = self.check()
        self.assertEqual(status, 1)
        self.assertIn("src/games/KWGameCatalog.h declares the process-wide KWGameCatalog::sharedInstance()", err)
        self.assertEqual(self.check("shared KWGameCatalog::sharedInstance  # one per device\n"), (0, ""))

    def test_a_port_is_no_bag_of_callbacks(self):
        t = self.tree
        # Methods that take or return a function are fine; so is a provided
        # class without callbacks.
        t.write(
            "src/games/ports/KWGameEvents.h",
            "#pragma once\nclass KWGameEvents {\n public:\n  virtual void onChange(std::function<void(int)> f) = 0;\n"
            "  virtual std::function<void()> maker() const = 0;\n};\n",
        )
        t.write("src/luckydraw/module/KWDrawFeature.cpp", "ports.provide<KWDrawSource>(source);\n")
        t.write("src/luckydraw/KWDrawSource.h", "#pragma once\nclass KWDrawSource {\n  virtual int spin() = 0;\n};\n")
        t.modules["tolvan_luckydraw_module"] = {"dir": "src/luckydraw/module", "deps": ["tolvan_luckydraw"], "test_deps": []}
        t.order.append("tolvan_luckydraw_module")
        self.assertEqual(self.check(), (0, ""))
        # A ports/ header's struct of functions, a provided one (named in a
        # module's provides<...>), and a hooks struct inside a port.
        t.write(
            "src/games/ports/KWGameLinks.h",
            "#pragma once\nstruct KWGameLinks {\n  std::function<void(int)> open;\n  int unrelated;\n};\n",
        )
        t.write(
            "src/luckydraw/KWDrawSource.h",
            "#pragma once\nclass KWDrawSource {\n  struct SpinHooks {\n    int x;\n  };\n};\n",
        )
        t.write(
            "src/luckydraw/module/KWDrawFeature.cpp",
            "managers.session<KWDraw>(\"KWDraw\")\n    .provides<KWDrawSource,\n              KWDrawViews>();\n",
        )
        t.write("src/luckydraw/KWDrawViews.h", "#pragma once\nstruct KWDrawViews {\n  std::function<bool()> isOn = {};\n};\n")
        status, err = self.check()
        self.assertEqual(status, 1)
        self.assertIn("the port KWGameLinks is a bag of callbacks (std::function member open)", err)
        self.assertIn("the port KWDrawSource is a bag of callbacks (struct SpinHooks)", err)
        self.assertIn("the port KWDrawViews is a bag of callbacks (std::function member isOn)", err)
        self.assertIn("3 fault(s)", err)
        allow = "port KWGameLinks  # a\nport KWDrawSource  # b\nport KWDrawViews  # c\n"
        self.assertEqual(self.check(allow), (0, ""))

    def test_a_leaf_feature_is_named_only_in_its_folder_the_feature_list_and_its_tests_folder(self):
        t = self.tree
        t.modules["tolvan_app"] = {"dir": "src/app", "deps": ["tolvan_hub_module"], "test_deps": []}
        t.order.append("tolvan_app")
        t.write("src/luckydraw/KWLuckyDrawManager.h", "#pragma once\nclass KWLuckyDrawManager {\n};\n")
        t.write("src/app/KWAppFeatures.cpp", '#include "luckydraw/KWLuckyDrawManager.h"\n')
        t.write("tests/walkthroughs/luckydraw/KWDrawWalk_test.cpp", "auto m = hub->manager<KWLuckyDrawManager>();\n")
        # A route's path or a server's field is data, not the feature's name.
        t.write("src/hub/KWHub.cpp", 'auto path = "luckydraw";  // the draw, opened by its route\n')
        self.assertEqual(self.check(), (0, ""))
        # An include of its folder (linked, so only this check refuses it),
        # its classes' prefix in a comment, and a whole-app test outside the
        # feature's folder.
        t.write("src/hub/module/KWHubFeature.cpp", '#include "luckydraw/KWLuckyDrawManager.h"\n')
        t.write("src/hub/KWHub.h", "#pragma once\n// made as KWLuckyDrawManager is\n")
        t.write("tests/hubs/KWGamesHub_test.cpp", "auto m = hub->manager<KWTournamentManager>();\n")
        status, err = self.check()
        self.assertEqual(status, 1)
        self.assertIn("src/hub/module/KWHubFeature.cpp names the leaf feature luckydraw", err)
        self.assertIn("src/hub/KWHub.h names the leaf feature luckydraw", err)
        self.assertIn("tests/hubs/KWGamesHub_test.cpp names the leaf feature tournaments", err)
        self.assertIn("3 fault(s)", err)
        allow = (
            "name src/hub/module/KWHubFeature.cpp luckydraw  # a\n"
            "name src/hub/KWHub.h luckydraw  # b\n"
            "name tests/hubs/KWGamesHub_test.cpp tournaments  # c\n"
        )
        self.assertEqual(self.check(allow), (0, ""))
        status, err = self.check("name src/hub/KWHub.h luckydraw\n")
        self.assertIn("name src/hub/KWHub.h luckydraw gives no reason", err)


    def test_a_leaf_features_code_names_count_as_naming_it_its_data_and_resources_do_not(self):
        t = self.tree
        t.modules["tolvan_ui"] = {"dir": "src/ui", "deps": ["tolvan_hub"], "test_deps": []}
        t.order.insert(1, "tolvan_ui")
        t.write("resources/languages/en.json", '{"translation": {"tournament_title": "Tournaments"}}')
        t.write("resources/images/tournament_cup_ic@2x.png", "")
        # Data and prose: a route's path, a host, a phrase key, an image, a
        # title, a comment, and the devserver's service by its namespace.
        t.write(
            "src/ui/KWPaths.cpp",
            'auto a = open("luckydraw", "https://luckydraw.test/1");  // the lucky draw by its route\n'
            'auto b = phrase("tournament_title") + image("tournament_cup_ic") + "Tournaments";\n'
            "auto c = devserver::LuckyDrawService::kConfigPath;\n",
        )
        self.assertEqual(self.check(), (0, ""))
        cases = [
            ("src/ui/KWTheme.h", "class KWThemeLuckyDraw;\n", "luckydraw"),
            ("src/ui/KWSwitches.h", "bool allowLuckyDrawNotification() const;\n", "luckydraw"),
            ("src/ui/KWConfig.h", "Look luckydraw;\n", "luckydraw"),
            ("src/ui/KWKinds.h", "enum class Kind { TournamentMatch };\n", "tournaments"),
            ("src/ui/KWNames.h", 'auto n = "games_luckydraw_notify";\n', "luckydraw"),
            ("src/ui/KWViews.cpp", 'auto v = hosted("TournamentSchedule");\n', "tournaments"),
        ]
        for rel, text, _ in cases:
            t.write(rel, text)
        status, err = self.check()
        self.assertEqual(status, 1)
        for rel, _, feature in cases:
            self.assertIn(f"{rel} names the leaf feature {feature}", err)
        self.assertIn(f"{len(cases)} fault(s)", err)

    def test_a_screen_is_made_with_its_context_not_the_hub_or_another_folders_manager(self):
        t = self.tree
        t.write("src/games/KWGameManager.h", "#pragma once\nclass KWGameManager {\n};\n")
        t.write("src/hub/KWSessionManager.h", "#pragma once\nclass KWSessionManager {\n};\n")
        # Its context and data, its own folder's manager, a method taking the
        # hub, a non-screen class, a comment and a test are all fine.
        t.write(
            "src/games/screens/KWGameListViewController.h",
            "#pragma once\n// made as KWGameListViewController(std::weak_ptr<KWClientStream> hub) once was\n"
            "class KWGameListViewController {\n public:\n  explicit KWGameListViewController(KWScreenContext context,\n"
            "      std::shared_ptr<KWGameManager> games, uint64_t id);\n  void bind(std::weak_ptr<KWClientStream> hub);\n};\n",
        )
        t.write("src/games/KWGameLogic.h", "#pragma once\nclass KWGameLogic {\n  KWGameLogic(std::weak_ptr<KWClientStream> hub);\n};\n")
        t.write(
            "src/games/screens/KWGameListViewController_test.cpp",
            "class KWFakeCell {\n  KWFakeCell(std::weak_ptr<KWClientStream> hub);\n};\n",
        )
        self.assertEqual(self.check(), (0, ""))
        cases = [
            # A screens/ folder's class by a weak hub; a *Cell anywhere by
            # another folder's manager (a floor's too); a static factory; a
            # nested folder of views.
            ("src/games/screens/KWGameRow.h", "class KWGameRow {\n  KWGameRow(std::weak_ptr<KWClientStream> hub);\n};\n",
             "KWGameRow takes the hub"),
            ("src/luckydraw/KWDrawCell.h",
             "class KWDrawCell : public Cell {\n public:\n  explicit KWDrawCell(int x,\n    const std::shared_ptr<KWGameManager>& m);\n};\n",
             "KWDrawCell takes KWGameManager of src/games"),
            ("src/games/KWScoreView.h", "class KWScoreView {\n  KWScoreView(KWSessionManager& s);\n};\n",
             "KWScoreView takes KWSessionManager of src/hub"),
            ("src/games/screens/KWGamePage.h",
             "class KWGamePage {\n public:\n  static std::shared_ptr<KWGamePage> make(std::shared_ptr<KWClientStream> hub);\n};\n",
             "KWGamePage takes the hub"),
            ("src/luckydraw/views/board/KWBoard.h", "struct KWBoard {\n  KWBoard(std::weak_ptr<KWClientStream>);\n};\n",
             "KWBoard takes the hub"),
        ]
        for rel, text, _ in cases:
            t.write(rel, "#pragma once\n" + text)
        status, err = self.check()
        self.assertEqual(status, 1)
        for rel, _, what in cases:
            self.assertIn(f"{rel}: {what}: a screen, view or cell takes its KWScreenContext", err)
        self.assertIn(f"{len(cases)} fault(s)", err)
        allow = "".join(f"screen {rel}  # still reaches its managers through the hub\n" for rel, _, _ in cases)
        self.assertEqual(self.check(allow), (0, ""))
        # Mended: the line must go.
        t.write("src/games/screens/KWGameRow.h", "class KWGameRow {\n  KWGameRow(KWScreenContext context);\n};\n")
        status, err = self.check()
        self.assertIn("lists screen src/games/screens/KWGameRow.h, which is no longer there", err)
        self.assertIn("1 fault(s)", err)

    def test_a_callback_member_documented_as_optional_is_refused(self):
        t = self.tree
        # A plain required hook, a method taking a callback that may do
        # nothing, and the platform's stand-ins (whose completion blocks are
        # optional as the phone's are) pass.
        t.write(
            "src/games/KWGameLinks.h",
            "#pragma once\nclass KWGameLinks {\n public:\n  // Opens a game; the feature module binds it.\n"
            "  std::function<void(int)> open;\n  // Does nothing when the callback is empty.\n"
            "  void onChange(std::function<void()> f);\n};\n",
        )
        t.modules["tolvan_platform_ui"] = {"dir": "src/platform/ui", "deps": [], "test_deps": []}
        t.order.insert(0, "tolvan_platform_ui")
        t.write("src/platform/ui/Alert.h", "#pragma once\nstruct Alert {\n  std::function<void()> done;  // may be empty\n};\n")
        self.assertEqual(self.check(), (0, ""))
        cases = [
            ("src/games/KWA.h", "struct KWA {\n  // Unset: the button does nothing.\n  std::function<void()> tap;\n};\n",
             "KWA::tap"),
            ("src/games/KWB.h", "struct KWB {\n  std::function<void()> done;  // may be empty\n  int n;\n};\n", "KWB::done"),
            ("src/games/KWC.h",
             "// A hook left empty does nothing.\nstruct KWC {\n  std::function<int()> a;\n  std::function<\n"
             "      std::shared_ptr<int>(const std::string& s)>\n      b;\n};\n",
             "KWC::a, KWC::b"),
            ("src/games/KWHooksD.h",
             "// What the pane calls out to; a missing hook answers empty.\n\n#include <functional>\n\nnamespace x {\n"
             "class KWHooksD {\n private:\n  std::function<void()> cb_ = {};\n};\n}\n",
             "KWHooksD::cb_"),
        ]
        for rel, text, _ in cases:
            t.write(rel, "#pragma once\n" + text)
        status, err = self.check()
        self.assertEqual(status, 1)
        for rel, _, members in cases:
            self.assertIn(f"{rel}: the std::function member(s) {members} are documented as optional", err)
        self.assertIn(f"{len(cases)} fault(s)", err)
        allow = "".join(f"hook {rel}  # its module leaves some empty\n" for rel, _, _ in cases)
        self.assertEqual(self.check(allow), (0, ""))

    def test_a_screen_reads_its_theme_language_and_configuration_through_its_context(self):
        t = self.tree
        # Its context's, a manager's read of the app's, a comment, a string
        # and a test's hooks pass.
        t.write(
            "src/games/screens/KWGameListViewController.cpp",
            "// once KWThemeManager::sharedInstance()->app()\nauto t = kwThemesOf(context_);\n"
            'const char* s = "Configuration::current()";\n'
            'auto p = kwPhraseOf(context_, "k") + language->localizedPhrase("k") + l.localizedPluralPhrase("k", 2);\n'
            "themes->registerThemeable(self);\n",
        )
        t.write("src/games/KWGameManager.cpp", "auto c = platform::Configuration::current();\n")
        t.write(
            "src/games/screens/KWGameList_test.cpp",
            "KWThemeManager::setSharedInstance(t);\nauto l = KWLanguage::sharedInstance();\n",
        )
        self.assertEqual(self.check(), (0, ""))
        cases = [
            # A screens/ folder's file; a *Cell anywhere; a header of a
            # nested folder of views.
            ("src/games/screens/KWGameRow.cpp",
             "auto t = KWThemeManager::sharedInstance();\nauto l = KWLanguage::sharedInstance ( );\n",
             "KWLanguage::sharedInstance(), KWThemeManager::sharedInstance()"),
            ("src/luckydraw/KWDrawCell.cpp", 'auto c = platform::Configuration::current()->string("a");\n',
             "Configuration::current()"),
            ("src/games/views/board/KWBoard.h",
             "#pragma once\ninline bool dark() { return KWThemeManager::sharedInstance()->currentThemeType() == 0; }\n",
             "KWThemeManager::sharedInstance()"),
            # A view by another name, outside a views folder.
            ("src/games/board/KWBoardFollowButton.cpp", "auto t = currentAppTheme();\n", "currentAppTheme()"),
            # The free lookups of the app's theme and phrases.
            ("src/games/screens/KWGameHeader.cpp",
             "auto t = currentAppTheme();\nregisterThemeable(self);\nauto p = localizedPhraseForKey(\"k\");\n"
             "auto q = platform::localizedPhrase(\"k\") + localizedPluralPhrase (\"k\", 2);\n",
             "currentAppTheme(), localizedPhrase(), localizedPhraseForKey(), localizedPluralPhrase(), "
             "registerThemeable()"),
        ]
        for rel, text, _ in cases:
            t.write(rel, text)
        status, err = self.check()
        self.assertEqual(status, 1)
        for rel, _, what in cases:
            self.assertIn(f"{rel} reads {what}: a screen, view or cell reads its hub's", err)
        self.assertIn(f"{len(cases)} fault(s)", err)
        allow = "".join(f"looks {rel}  # still reads the app's\n" for rel, _, _ in cases)
        self.assertEqual(self.check(allow), (0, ""))
        # Mended: the line must go.
        t.write("src/games/screens/KWGameRow.cpp", "auto t = kwThemesOf(this);\n")
        status, err = self.check()
        self.assertIn("lists looks src/games/screens/KWGameRow.cpp, which is no longer there", err)
        self.assertIn("1 fault(s)", err)


@unittest.skipUnless(os.environ.get("TOLVAN_MODULE_GRAPH"), "needs the build's module_graph.json")
class RealGraph(unittest.TestCase):
    def setUp(self):
        self.graph = os.environ["TOLVAN_MODULE_GRAPH"]
        self.root = os.environ.get("TOLVAN_SOURCE_DIR", os.path.join(HERE, ".."))

    def test_tree_is_clean(self):
        self.assertEqual(run(self.graph, self.root), (0, ""))

    def test_core_linking_the_assembly_fails(self):
        # The application core below every subsystem; a link back up to the
        # assembly closes a cycle through the net and util targets.
        status, err = run(self.graph, self.root, "--add-edge", "tolvan_hub=tolvan_app")
        self.assertEqual(status, 1)
        self.assertIn("cycle between module targets", err)
        self.assertIn("tolvan_hub", err)

    def test_util_and_the_layers_below_the_ui_link_no_ui(self):
        # The UI stand-in brings cairo, pango and SDL2 with it: the pure
        # utilities, the application core and the transport stay clear of it.
        modules, _ = check_deps.load_graph(self.graph, [])
        heavy = {"tolvan_platform_ui", "tolvan_platform_webimage", "tolvan_platform_store", "tolvan_platform_net"}
        for name in ("tolvan_util", "tolvan_hub"):
            self.assertFalse(check_deps.closure(modules, [name]) & heavy, name)
        for name in ("tolvan_net", "tolvan_store", "tolvan_net_stats", "tolvan_webapi"):
            self.assertNotIn("tolvan_platform_ui", check_deps.closure(modules, [name]), name)

    def test_lowest_module_linking_the_net_target_fails(self):
        status, err = run(self.graph, self.root, "--add-edge", "tolvan_platform_foundation=tolvan_net")
        self.assertEqual(status, 1)
        self.assertIn("cycle between module targets", err)


if __name__ == "__main__":
    unittest.main()
