# Linked into every shared library whose relative relocations are packed
# (cmake/Toolchain.cmake, TOLVAN_PACKED_RELOCS). glibc loads a library with
# packed relative relocations (DT_RELR) only if it names libc's version
# GLIBC_ABI_DT_RELR; lld 14 packs them (--pack-dyn-relocs=relr) but does not
# add that version itself (lld 15's -z pack-relative-relocs does). A
# reference to libc's symbol of that name, from a section the program never
# loads, makes the linker record the version and no relocation.
	.globl	GLIBC_ABI_DT_RELR
	.section	.note.tolvan.relr,"",@progbits
	.quad	GLIBC_ABI_DT_RELR
