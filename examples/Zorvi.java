// The command-line tool from Java. The class must be Zorvi, in the default package.
//
//     java -Djava.library.path=../build/release Zorvi.java \
//         @Eany @Dany -Isample/include @Fsample/orders.prg @O/tmp

public class Zorvi {
    static {
        System.loadLibrary("kormix");
    }

    /** Runs the tool. The first word stands for the program's name. */
    public static native int prebuild(String[] words);

    public static void main(String[] arguments) {
        String[] words = new String[arguments.length + 1];
        words[0] = "zorvi";
        System.arraycopy(arguments, 0, words, 1, arguments.length);
        System.exit(prebuild(words));
    }
}
