#!/usr/bin/env python3
"""Writes the message wrapper classes from the .proto schemas.

One header per wrapper (protocol/<Class>.h, light: no generated protobuf code),
and per schema a few .cpp files that hold the conversions to and from the
generated messages. The schemas are plain proto2: top-level messages, scalar,
string, bytes and message fields, enumerations only inside `Constant`.

  gen_wrappers.py --list OUT_DIR SCHEMA...    print the files it would write
  gen_wrappers.py OUT_DIR SCHEMA...           write them (only when changed)
"""
import os
import re
import sys

CHUNK = 32  # wrappers per .cpp file: keeps each file's compile time modest

SCALARS = {
    'uint32': 'std::uint32_t',
    'uint64': 'std::uint64_t',
    'int32': 'std::int32_t',
    'int64': 'std::int64_t',
    'bool': 'bool',
    'float': 'float',
    'double': 'double',
}

# Field names whose values never reach a log line.
SECRET_NAMES = {'password', 'password_hash', 'otp_code', 'verify_code', 'salt'}

# Fields that are secrets by what they carry, not by their names: the login
# messages' `data` (ciphertext under keys derived from the credentials or an
# access token) and an app authorisation's code or token. Keyed by the
# wrapper's class name; every description of these messages hides them.
SECRET_FIELDS = {
    'MoxDataLoginPrepareRequest': {'data'},
    'MoxDataLoginPrepareReply': {'data'},
    'MoxDataLoginRequest': {'data'},
    'MoxDataLoginReply': {'data'},
    'MoxDataLoginByFacebookRequest': {'data'},
    'MoxDataLoginByFacebookReply': {'data'},
    'MoxDataLoginByMobilePrepareRequest': {'data'},
    'MoxDataLoginByMobilePrepareReply': {'data'},
    'MoxDataLoginByMobileRequest': {'data'},
    'MoxDataLoginByMobileReply': {'data'},
    'MoxDataAppOauthLoginReply': {'response_data'},
}

# Operations that a wrapper adds beside its properties; their bodies are
# written by hand beside the generator's output.
EXTRA_DECLARATIONS = {
    'MoxDataClientPacketHeader': [
        '// True when `result` is absent or 0.',
        'bool isSuccessful() const;',
        '// The serialised header preceded by its length, 16-bit big-endian.',
        'std::vector<std::uint8_t> convertToDataWithLength() const;',
        '// Two or more fragments: this packet carries one of them.',
        'bool isFragment() const;',
    ],
}


def is_secret(name):
    return (name in SECRET_NAMES or name == 'token' or name.endswith('_token')
            or name.startswith('access_token') or name.endswith('_key'))


class Field:
    def __init__(self, label, type_, name, number):
        self.label, self.type, self.name, self.number = label, type_, name, int(number)
        self.repeated = label == 'repeated'
        self.prop = property_name(name)
        self.setter = 'set' + self.prop[0].upper() + self.prop[1:]
        self.secret = is_secret(name)

    @property
    def kind(self):
        if self.type in SCALARS:
            return 'scalar'
        if self.type in ('string', 'bytes'):
            return self.type
        return 'message'


class Message:
    def __init__(self, schema, name):
        self.schema, self.name, self.fields, self.enums = schema, name, [], []
        self.cls = schema.package + name


class Schema:
    def __init__(self, path):
        self.path = path
        self.stem = os.path.splitext(os.path.basename(path))[0]
        self.package = None
        self.messages = []
        self.parse(open(path, encoding='utf-8').read())

    def parse(self, text):
        text = re.sub(r'//[^\n]*', '', text)
        m = re.search(r'^package\s+(\w+)\s*;', text, re.M)
        self.package = m.group(1) if m else ''
        pos = 0
        msg_re = re.compile(r'^message\s+(\w+)\s*\{', re.M)
        while True:
            m = msg_re.search(text, pos)
            if not m:
                break
            depth, i = 1, m.end()
            while depth:
                depth += {'{': 1, '}': -1}.get(text[i], 0)
                i += 1
            body = text[m.end():i - 1]
            msg = Message(self, m.group(1))
            for e in re.finditer(r'enum\s+(\w+)\s*\{([^}]*)\}', body):
                values = re.findall(r'(\w+)\s*=\s*(-?\d+)\s*;', e.group(2))
                msg.enums.append((e.group(1), values))
            body = re.sub(r'enum\s+\w+\s*\{[^}]*\}', '', body)
            for f in re.finditer(r'(optional|required|repeated)\s+(\w+)\s+(\w+)\s*=\s*(\d+)\s*;', body):
                msg.fields.append(Field(*f.groups()))
            msg.fields.sort(key=lambda f: f.number)
            self.messages.append(msg)
            pos = i


def property_name(field):
    if field == 'id':
        return 'anId'
    if field == 'description':
        return 'desc'
    prefix = ''
    if field.startswith('new_'):
        prefix, field = 'theNew', field[4:]
    parts = field.split('_')
    if prefix:
        return prefix + ''.join(p[:1].upper() + p[1:] for p in parts)
    return parts[0] + ''.join(p[:1].upper() + p[1:] for p in parts[1:])


def cpp_type(f, msg_cls):
    if f.kind == 'scalar':
        t = SCALARS[f.type]
        return f'std::vector<{t}>' if f.repeated else f'std::optional<{t}>'
    if f.kind == 'string':
        return 'std::vector<std::string>' if f.repeated else 'std::optional<std::string>'
    if f.kind == 'bytes':
        return 'std::vector<std::vector<std::uint8_t>>' if f.repeated else 'std::optional<std::vector<std::uint8_t>>'
    return f'std::vector<std::shared_ptr<{msg_cls}>>' if f.repeated else f'std::shared_ptr<{msg_cls}>'


def nested_cls(schema, f):
    return schema.package + f.type


HEADER = '''// Generated from {proto} by gen_wrappers.py; do not edit.
#pragma once

{includes}
namespace tolvan {{
{forwards}
class {cls} final : public MoxProtobufObject {{
 public:
  static constexpr const char* kClassName = "{cls}";
{enums}
  // Written out (not defaulted) so that make_shared<{cls}>() does not zero the
  // whole object before the members initialise themselves.
  {cls}() {{}}

  // Never null: bytes that do not parse give the fields read before the fault.
  static std::shared_ptr<{cls}> objectFromData(MoxByteView data);

  const char* className() const override {{ return kClassName; }}
  bool parseFromData(MoxByteView data) override;
  std::vector<std::uint8_t> convertToData() const override;
  nlohmann::json propertiesDescription() const override;
  void encodeProperties(MoxPropertyEncoder& encoder) const override;
  void decodeProperties(const MoxPropertyDecoder& decoder) override;
  std::shared_ptr<MoxProtobufObject> copy() const override;
  bool isEqual(const MoxProtobufObject& other) const override;
  bool operator==(const {cls}& other) const;
{extras}{accessors}
 private:
{members}}};

}}  // namespace tolvan
'''


def gen_header(schema, msg):
    inc = {'"protocol/MoxProtobufObject.h"', '<cstdint>', '<memory>', '<vector>'}
    forwards = set()
    for f in msg.fields:
        if f.kind == 'message':
            forwards.add(f'class {nested_cls(schema, f)};')
        elif f.kind == 'string':
            inc.add('<string>')
        if not f.repeated and f.kind != 'message':
            inc.add('<optional>')
    enums = ''
    for name, values in msg.enums:
        enums += f'\n  enum {name} : std::uint32_t {{\n'
        enums += ''.join(f'    {n} = {v}u,\n' for n, v in values)
        enums += '  };\n'
    accessors, members = '', ''
    for f in msg.fields:
        t = cpp_type(f, nested_cls(schema, f))
        accessors += f'\n  const {t}& {f.prop}() const {{ return {f.prop}_; }}\n'
        accessors += f'  void {f.setter}({t} value) {{ {f.prop}_ = std::move(value); }}\n'
        members += f'  {t} {f.prop}_;\n'
    extras = ''.join(f'  {l}\n' for l in EXTRA_DECLARATIONS.get(msg.cls, []))
    if extras:
        extras = '\n' + extras
    if members:
        inc.add('<utility>')
    return HEADER.format(
        proto=os.path.basename(schema.path), cls=msg.cls,
        includes=''.join(f'#include {i}\n' for i in sorted(inc, key=lambda s: (s[0] != '"', s))),
        forwards=('\n' + '\n'.join(sorted(forwards)) + '\n') if forwards else '',
        enums=enums, extras=extras, accessors=accessors, members=members)


def pb_name(schema, name):
    return f'::{schema.package}::{name}' if schema.package else f'::{name}'


def gen_convert_header(schema):
    out = [f'// Generated from {os.path.basename(schema.path)} by gen_wrappers.py; do not edit.',
           '// Conversions between the wrappers and the generated messages; private to the',
           '// protocol library.', '#pragma once', '',
           f'#include "{schema.stem}.pb.h"', '', 'namespace tolvan {', '']
    out += [f'class {m.cls};' for m in schema.messages]
    out += ['', 'namespace mox_detail {', '']
    for m in schema.messages:
        p = pb_name(schema, m.name)
        out.append(f'void fromProto(const {p}& message, {m.cls}& object);')
        out.append(f'void toProto(const {m.cls}& object, {p}& message);')
    out += ['', '}  // namespace mox_detail', '}  // namespace tolvan', '']
    return '\n'.join(out)


def from_proto_lines(schema, m):
    lines = []
    for f in m.fields:
        acc = f'message.{f.name}()'
        set_ = f'object.{f.setter}'
        if f.repeated:
            t = cpp_type(f, nested_cls(schema, f))
            if f.kind == 'scalar':
                lines.append(f'  {set_}({t}({acc}.begin(), {acc}.end()));')
                continue
            lines.append(f'  {{\n    {t} list;\n    list.reserve({acc}.size());')
            if f.kind == 'string':
                lines.append(f'    for (const auto& e : {acc}) list.push_back(textFromField(e).value_or(std::string()));')
            elif f.kind == 'bytes':
                lines.append(f'    for (const auto& e : {acc}) list.push_back(bytesFromField(e));')
            else:
                c = nested_cls(schema, f)
                lines.append(f'    for (const auto& e : {acc}) {{\n      auto item = std::make_shared<{c}>();\n'
                             f'      fromProto(e, *item);\n      list.push_back(std::move(item));\n    }}')
            lines.append(f'    {set_}(std::move(list));\n  }}')
        else:
            has = f'message.has_{f.name}()'
            if f.kind == 'scalar':
                val = acc
            elif f.kind == 'string':
                val = f'textFromField({acc})'
            elif f.kind == 'bytes':
                val = f'bytesFromField({acc})'
            else:
                c = nested_cls(schema, f)
                lines.append(f'  if ({has}) {{\n    auto item = std::make_shared<{c}>();\n    fromProto({acc}, *item);\n'
                             f'    {set_}(std::move(item));\n  }}')
                continue
            lines.append(f'  if ({has}) {set_}({val});')
    return lines


def to_proto_lines(schema, m):
    lines = []
    for f in m.fields:
        src = f'object.{f.prop}()'
        if f.repeated:
            if f.kind == 'scalar':
                lines.append(f'  message.mutable_{f.name}()->Add({src}.begin(), {src}.end());')
            elif f.kind == 'string':
                lines.append(f'  for (const auto& e : {src}) {{\n    const auto t = fieldFromText(e);\n'
                             f'    message.add_{f.name}(t.data(), t.size());\n  }}')
            elif f.kind == 'bytes':
                lines.append(f'  for (const auto& e : {src}) message.add_{f.name}(e.data(), e.size());')
            else:
                lines.append(f'  for (const auto& e : {src}) {{\n    if (e) toProto(*e, *message.add_{f.name}());\n  }}')
        else:
            if f.kind == 'scalar':
                lines.append(f'  if ({src}) message.set_{f.name}(*{src});')
            elif f.kind == 'string':
                lines.append(f'  if ({src}) {{\n    const auto t = fieldFromText(*{src});\n'
                             f'    message.set_{f.name}(t.data(), t.size());\n  }}')
            elif f.kind == 'bytes':
                lines.append(f'  if ({src}) message.set_{f.name}({src}->data(), {src}->size());')
            else:
                # A present nested wrapper is a present field, even when empty.
                lines.append(f'  if ({src}) toProto(*{src}, *message.mutable_{f.name}());')
    return lines


def describe_lines(schema, m):
    lines = []
    for f in m.fields:
        src = f'{f.prop}_'
        key = f'"{f.prop}"'
        if f.secret or f.name in SECRET_FIELDS.get(m.cls, ()):
            cond = f'!{src}.empty()' if f.repeated else f'{src}'
            lines.append(f'  if ({cond}) d[{key}] = kRedacted;')
        elif f.repeated:
            lines.append(f'  d[{key}] = describeList({src});')
        elif f.kind == 'message':
            lines.append(f'  if ({src}) d[{key}] = {src}->propertiesDescription();')
        else:
            lines.append(f'  if ({src}) d[{key}] = describeValue(*{src});')
    return lines


def encode_lines(schema, m):
    lines = []
    for f in m.fields:
        lines.append(f'  encoder.encode("{f.prop}", {f.prop}_);')
    return lines


def decode_lines(schema, m):
    lines = []
    for f in m.fields:
        lines.append(f'  decoder.decode("{f.prop}", {f.prop}_);')
    return lines


def gen_chunk(schema, messages):
    out = [f'// Generated from {os.path.basename(schema.path)} by gen_wrappers.py; do not edit.', '',
           f'#include "{schema.stem}WrapperConvert.h"', '']
    needed = set()
    for m in messages:
        needed.add(m.cls)
        for f in m.fields:
            if f.kind == 'message':
                needed.add(nested_cls(schema, f))
    out += [f'#include "protocol/{c}.h"' for c in sorted(needed)]
    out += ['', '#include <nlohmann/json.hpp>', '', '#include "protocol/detail/MoxFieldConversion.h"', '',
            'namespace tolvan {', '', 'using namespace mox_detail;', '']
    for m in messages:
        p = pb_name(schema, m.name)
        c = m.cls
        used = 'message' if m.fields else '/*message*/'
        uobj = 'object' if m.fields else '/*object*/'
        out.append(f'void mox_detail::fromProto(const {p}& {used}, {c}& {uobj}) {{')
        out += from_proto_lines(schema, m)
        out.append('}\n')
        out.append(f'void mox_detail::toProto(const {c}& {uobj}, {p}& {used}) {{')
        out += to_proto_lines(schema, m)
        out.append('}\n')
        out.append(f'std::shared_ptr<{c}> {c}::objectFromData(MoxByteView data) {{')
        out.append(f'  auto object = std::make_shared<{c}>();')
        out.append(f'  ReusedMessage<{p}> message(data.size());')
        out.append('  parseMessage(data, *message);')
        out.append('  fromProto(*message, *object);  // a new object has nothing to reset')
        out.append('  return object;\n}\n')
        out.append(f'bool {c}::parseFromData(MoxByteView data) {{')
        out.append(f'  ReusedMessage<{p}> message(data.size());')
        out.append('  const bool parsed = parseMessage(data, *message);')
        out.append(f'  *this = {c}();')
        out.append('  fromProto(*message, *this);')
        out.append('  return parsed;\n}\n')
        out.append(f'std::vector<std::uint8_t> {c}::convertToData() const {{')
        out.append(f'  {p} message;')
        out.append('  toProto(*this, message);')
        out.append('  return serializeMessage(message);\n}\n')
        out.append(f'nlohmann::json {c}::propertiesDescription() const {{')
        out.append('  nlohmann::json d = nlohmann::json::object();')
        out += describe_lines(schema, m)
        out.append('  return d;\n}\n')
        uenc = 'encoder' if m.fields else '/*encoder*/'
        udec = 'decoder' if m.fields else '/*decoder*/'
        out.append(f'void {c}::encodeProperties(MoxPropertyEncoder& {uenc}) const {{')
        out += encode_lines(schema, m)
        out.append('}\n')
        out.append(f'void {c}::decodeProperties(const MoxPropertyDecoder& {udec}) {{')
        out += decode_lines(schema, m)
        out.append('}\n')
        out.append(f'std::shared_ptr<MoxProtobufObject> {c}::copy() const {{ return std::make_shared<{c}>(*this); }}\n')
        out.append(f'bool {c}::isEqual(const MoxProtobufObject& other) const {{')
        out.append(f'  const auto* o = dynamic_cast<const {c}*>(&other);')
        out.append('  return o != nullptr && *this == *o;\n}\n')
        uo = 'other' if m.fields else '/*other*/'
        out.append(f'bool {c}::operator==(const {c}& {uo}) const {{')
        if m.fields:
            conds = [f'moxEqual({f.prop}_, other.{f.prop}_)' for f in m.fields]
            out.append('  return ' + ' &&\n         '.join(conds) + ';')
        else:
            out.append('  return true;')
        out.append('}\n')
    out += ['}  // namespace tolvan', '']
    return '\n'.join(out)


def gen_registry(schemas):
    out = ['// Generated by gen_wrappers.py; do not edit.', '',
           '#include "protocol/MoxWrapperRegistry.h"', '']
    classes = [m.cls for s in schemas for m in s.messages]
    out += [f'#include "protocol/{c}.h"' for c in sorted(classes)]
    out += ['', '#include <algorithm>', '#include <array>', '', 'namespace tolvan {', '', 'namespace {', '',
            'struct Entry {', '  std::string_view name;', '  std::shared_ptr<MoxProtobufObject> (*make)();', '};', '',
            'template <class T>', 'std::shared_ptr<MoxProtobufObject> makeWrapper() { return std::make_shared<T>(); }', '',
            f'constexpr std::array<Entry, {len(classes)}> kEntries = {{{{']
    out += [f'    {{"{c}", &makeWrapper<{c}>}},' for c in sorted(classes)]
    out += ['}};', '', '}  // namespace', '',
            'std::shared_ptr<MoxProtobufObject> makeMoxWrapper(std::string_view className) {',
            '  auto it = std::lower_bound(kEntries.begin(), kEntries.end(), className,',
            '                             [](const Entry& e, std::string_view n) { return e.name < n; });',
            '  if (it == kEntries.end() || it->name != className) return nullptr;',
            '  return it->make();', '}', '',
            'const std::vector<std::string_view>& moxWrapperClassNames() {',
            '  static const std::vector<std::string_view> names = [] {',
            '    std::vector<std::string_view> v;',
            '    for (const auto& e : kEntries) v.push_back(e.name);',
            '    return v;', '  }();', '  return names;', '}', '',
            '}  // namespace tolvan', '']
    return '\n'.join(out)


def outputs(out_dir, schemas):
    files = {}
    for s in schemas:
        if not s.package:
            continue  # a schema without a package has no wrappers
        for m in s.messages:
            files[os.path.join(out_dir, 'protocol', m.cls + '.h')] = lambda s=s, m=m: gen_header(s, m)
        files[os.path.join(out_dir, f'{s.stem}WrapperConvert.h')] = lambda s=s: gen_convert_header(s)
        for i in range(0, len(s.messages), CHUNK):
            files[os.path.join(out_dir, f'{s.stem}Wrappers{i // CHUNK}.cpp')] = \
                lambda s=s, i=i: gen_chunk(s, s.messages[i:i + CHUNK])
    wrapped = [s for s in schemas if s.package]
    files[os.path.join(out_dir, 'MoxWrapperRegistry.cpp')] = lambda: gen_registry(wrapped)
    return files


def main(argv):
    list_only = argv[1:2] == ['--list']
    args = argv[2:] if list_only else argv[1:]
    out_dir, protos = args[0], args[1:]
    schemas = [Schema(p) for p in protos]
    files = outputs(out_dir, schemas)
    if not list_only:
        # A secret listed for a message or field that does not exist would be
        # shown after a rename: refuse to generate.
        fields = {m.cls: {f.name for f in m.fields} for s in schemas if s.package for m in s.messages}
        for cls, names in SECRET_FIELDS.items():
            missing = names - fields.get(cls, set())
            if missing:
                sys.exit(f'gen_wrappers: secret fields {sorted(missing)} not in {cls}')
    if list_only:
        print(';'.join(f for f in files if f.endswith('.cpp')))
        return 0
    for path, make in files.items():
        text = make()
        os.makedirs(os.path.dirname(path), exist_ok=True)
        try:
            with open(path, encoding='utf-8') as f:
                if f.read() == text:
                    continue
        except FileNotFoundError:
            pass
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)
    # A stamp for the build tool, touched on every run.
    with open(os.path.join(out_dir, 'wrappers.stamp'), 'w') as f:
        f.write('')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
