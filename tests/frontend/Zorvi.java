// Calls the Java entry with what a careless host might pass, and prints each result.

import java.util.Arrays;

public class Zorvi {
    static native int prebuild(String[] words);

    public static void main(String[] arguments) {
        System.loadLibrary("kormix");
        System.out.println(" " + prebuild(null));
        System.out.println(" " + prebuild(new String[0]));

        // Far more words than a native method has local references, some of them null.
        String[] words = Arrays.copyOf(
            new String[] {null, "@Ee", null, "@Dd", "-Iinclude", "@Forders.prg"}, 1000);
        Arrays.fill(words, 10, 999, "/N");
        words[999] = "/DDEBUG";
        System.out.println(" " + prebuild(words));
    }
}
